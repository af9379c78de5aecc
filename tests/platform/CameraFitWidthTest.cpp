#include "platform/render/CameraFitWidth.h"

#include "platform/device/Device.h"
#include "platform/math/Mathf.h"
#include "platform/render/Camera.h"
#include "platform/scene/Node.h"

#include "support/WorldTest.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace platform;

namespace {

constexpr float kDesignFov = 55;
constexpr float kDesignAspect = 9.0f / 16.0f;

TEST(CameraFitWidthTest, WidensTheVerticalViewOnlyOnScreensNarrowerThanTheDesign) {
    const struct {
        const char* screen;
        float aspect;
        float fov;
    } cases[] = {
        {"9:16, the design", 9.0f / 16.0f, 55},
        {"9:19.5, a tall phone", 9.0f / 19.5f, 64.785f},
        {"3:4, a tablet", 3.0f / 4.0f, 55},
        {"16:9, landscape", 16.0f / 9.0f, 55},
        {"no screen yet", 0, 55},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(CameraFitWidth::FitFieldOfView(kDesignFov, kDesignAspect, c.aspect), c.fov, 0.01f) << c.screen;
}

class CameraFitWidthWorldTest : public testsupport::WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        Device::Reset();
    }
    void TearDown() override {
        WorldTest::TearDown();
        Device::Reset();
    }
};

// The scene is framed for the window it is drawn in, also after the window changes, and the design's
// own view is kept rather than widened again from the last frame's.
TEST_F(CameraFitWidthWorldTest, KeepsTheDesignWidthOnScreenAsTheWindowChanges) {
    Device::SetScreenSize(1080, 2340);
    Node* node = Node::Create("MainCamera");
    auto* camera = node->AddComponent<Camera>();
    camera->FieldOfView = kDesignFov;
    node->AddComponent<CameraFitWidth>();

    // A point on the design's right edge, 10 in front of the camera.
    const float depth = 10;
    const Vector3 edge(depth * std::tan(kDesignFov * 0.5f * Mathf::Deg2Rad) * kDesignAspect, 0, depth);
    EXPECT_NEAR(camera->WorldToScreenPoint(edge).x, 1080, 1) << "framed as soon as it is enabled";

    Frames(2);
    EXPECT_NEAR(camera->WorldToScreenPoint(edge).x, 1080, 1);

    Device::SetScreenSize(720, 1280);
    Frames(1);
    EXPECT_NEAR(camera->FieldOfView, kDesignFov, 0.01f);

    Device::SetScreenSize(960, 720);
    Frames(1);
    EXPECT_NEAR(camera->FieldOfView, kDesignFov, 0.01f) << "a wide window keeps the design's vertical view";
}

}  // namespace
