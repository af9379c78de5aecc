/*
 * Checks how a scene file's renderSettings block reaches the global RenderSettings values. The
 * tests write scene files into a temporary resource folder, load one, run a frame and read the
 * statics. Those outlive a test, so the fixture resets them before and after.
 */
#include "platform/device/Paths.h"
#include "platform/log/Log.h"
#include "platform/render/RenderSettings.h"
#include "platform/res/Resources.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneManager.h"

#include "support/TestSupport.h"
#include "support/WorldTest.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

class RenderSettingsTest : public testsupport::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        RenderSettings::Reset();
    }
    // Resets last, so that nothing the base clean-up changes is left for the next test.
    void TearDown() override {
        WorldTest::TearDown();
        RenderSettings::Reset();
    }
    static void Load(const std::string& scene) {
        SceneManager::LoadScene(scene);
        Frames(1);
    }
    testsupport::TempResourceFolder folder_;
};

TEST_F(RenderSettingsTest, EachSceneLoadStartsFromTheDefaultsThenTakesTheFilesSettings) {
    testsupport::WriteFile(folder_ / "Scenes/Hell.json", R"({"renderSettings": {
        "Fog": true, "FogColor": "#FF2000", "FogStartDistance": 33, "FogEndDistance": 400,
        "AmbientLight": [0.6, 0.2, 0.2]}, "roots": [{"name": "Ground"}]})");
    testsupport::WriteFile(folder_ / "Scenes/Plain.json", R"({"roots": [{"name": "Ground"}]})");
    Load("Hell");
    EXPECT_EQ(SceneManager::ActiveScene().Name(), "Hell");
    EXPECT_TRUE(RenderSettings::Fog);
    EXPECT_NEAR(RenderSettings::FogColor.r, 1, 1e-4f);
    // The second byte of #FF2000 is hexadecimal 20, so green is 32 / 255, about 0.125.
    EXPECT_NEAR(RenderSettings::FogColor.g, 32.0f / 255, 1e-4f);
    EXPECT_FLOAT_EQ(RenderSettings::FogStartDistance, 33);
    EXPECT_FLOAT_EQ(RenderSettings::FogEndDistance, 400);
    EXPECT_NEAR(RenderSettings::AmbientLight.r, 0.6f, 1e-4f);

    RenderSettings::FogColor = Color(0, 0, 1, 1);  // changed by the level at run time
    Load("Plain");
    // Plain.json has no renderSettings block, so both Hell's values and the blue set at run time
    // must give way to the defaults.
    EXPECT_FALSE(RenderSettings::Fog) << "one level's fog never carries into the next";
    EXPECT_EQ(RenderSettings::FogColor, Color(0.5f, 0.5f, 0.5f, 1));
    EXPECT_FLOAT_EQ(RenderSettings::FogEndDistance, 300);
}

TEST_F(RenderSettingsTest, BadMembersAreNamedAndSkipped) {
    testsupport::WriteFile(folder_ / "Scenes/Odd.json", R"({"renderSettings": {
        "Fog": "yes", "FogEndDistance": 90, "Haze": 1}, "roots": []})");
    LogCapture log;
    Load("Odd");
    EXPECT_FALSE(RenderSettings::Fog);
    // The valid member stands between two bad ones and must still be applied: a bad member costs
    // only itself, not the rest of the block.
    EXPECT_FLOAT_EQ(RenderSettings::FogEndDistance, 90);
    EXPECT_TRUE(log.Contains(LogLevel::Error, "renderSettings.Fog"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "renderSettings.Haze: unknown member"));
}

}  // namespace
