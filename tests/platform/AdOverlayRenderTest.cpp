// The ad network's overlays as the renderer draws them: the banner strip only at the bottom, full-screen
// ads and the consent flow over everything, and nothing left once they close.
#include "platform/device/Device.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/scene/Node.h"
#include "platform/scene/SceneManager.h"
#include "platform/sdk/AdNetwork.h"
#include "platform/time/Time.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using namespace platform;

constexpr int kWidth = 270;
constexpr int kHeight = 480;
const Color kBackground{0, 0.5f, 0, 1};

// Takes y counted up from the bottom edge while the pixel rows are stored from the top, so y = 5
// in a 480-row picture reads row 474. Green 0.5 is about 128 of 255, and each colour channel may
// be off by 12; alpha is not compared.
bool IsBackground(const Picture& picture, int x, int y) {
    const int row = picture.Height - 1 - y;
    const std::uint8_t* p = &picture.Pixels[(static_cast<std::size_t>(row) * picture.Width + x) * 4];
    return std::abs(p[0] - 0) <= 12 && std::abs(p[1] - 128) <= 12 && std::abs(p[2] - 0) <= 12;
}

class AdOverlayRenderTest : public ::testing::Test {
protected:
    // GoogleTest still runs TearDown after a skip or a failed assertion in here, so TearDown may
    // meet a renderer that was never opened.
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (run under xvfb-run -a)";
        SceneManager::Shutdown();
        Time::Reset();
        Time::SetFixedFrameDelta(0.1);
        Device::Reset();
        AdNetwork::Reset();
        // With no delay and no latency, the two frames the tests wait are enough for the network
        // to start and for an ad to load.
        AdNetwork::Settings().InitDelaySeconds = 0;
        AdNetwork::Settings().LoadLatencySeconds = 0;
        RenderOptions options;
        options.Width = kWidth;
        options.Height = kHeight;
        std::string error;
        ASSERT_TRUE(RenderSystem::Open(options, error)) << error;
        Node* cameraNode = Node::Create("MainCamera");
        cameraNode->SetTag("MainCamera");
        cameraNode->AddComponent<Camera>()->BackgroundColor = kBackground;
        AdNetwork::Initialize();
        Frames(2);
    }
    void TearDown() override {
        AdNetwork::Reset();
        SceneManager::Shutdown();
        RenderSystem::Close();
    }
    static void Frames(int count) {
        for (int i = 0; i < count; ++i)
            Engine::RunFrame(0);
    }
    // A frame runs before the capture, so a change made just before the call is already in the
    // picture.
    static Picture Frame() {
        Frames(1);
        std::optional<Picture> picture = RenderSystem::Capture();
        EXPECT_TRUE(picture);
        return picture ? *picture : Picture{};
    }
};

TEST_F(AdOverlayRenderTest, TheBannerCoversOnlyTheBottomAndFullScreenAdsCoverEverythingUntilClosed) {
    AdNetwork::CreateBanner("banner", AdNetwork::BannerPosition::BottomCenter);
    AdNetwork::ShowBanner("banner");
    Frames(2);
    Picture banner = Frame();
    EXPECT_FALSE(IsBackground(banner, kWidth / 2, 5));
    EXPECT_TRUE(IsBackground(banner, kWidth / 2, kHeight / 2));
    EXPECT_TRUE(IsBackground(banner, kWidth / 2, kHeight - 5));

    // Both ads are loaded before the loop, since a show inside it is followed by a single frame.
    AdNetwork::LoadRewardedAd("rv");
    AdNetwork::LoadInterstitial("int");
    Frames(2);
    for (bool rewarded : {true, false}) {
        SCOPED_TRACE(rewarded ? "rewarded" : "interstitial");
        if (rewarded)
            AdNetwork::ShowRewardedAd("rv");
        else
            AdNetwork::ShowInterstitial("int");
        Picture shown = Frame();
        for (int y : {5, kHeight / 2, kHeight - 5})
            EXPECT_FALSE(IsBackground(shown, 5, y)) << y;
        AdNetwork::CloseFullScreenAd();
        Picture closed = Frame();
        // The left edge at half height lies outside the banner, so background there means the ad
        // itself is gone.
        EXPECT_TRUE(IsBackground(closed, 5, kHeight / 2));
        EXPECT_FALSE(IsBackground(closed, kWidth / 2, 5)) << "the banner stays";
    }

    AdNetwork::ShowConsentFlow(nullptr);
    // The banner is still showing, so the check is made near the top, where the banner does not
    // reach.
    EXPECT_FALSE(IsBackground(Frame(), 5, kHeight - 5));
}

}  // namespace
