// When an interstitial may come: nothing else on screen, a network, the cooldown over, one loaded.
#include "AdsFixture.h"

#include "ads/RewardAdsManager.h"
#include "platform/log/Log.h"

namespace adstest {
namespace {

using platform::AdNetwork;
using namespace std::chrono_literals;

// Time for the cooldown comes from now_, so a test moves it by adding to now_ instead of sleeping.
// Frames are a separate matter: they only carry the ad network's callbacks and leave now_ as it
// is.
class InterstitialPolicyTest : public AdsTest {
protected:
    void SetUp() override {
        AdsTest::SetUp();
        AdsManager::SetWallClockForTests([this] { return now_; });
        // Must follow the clock swap: the cooldown then counts from now_ at 1000 h, not from the
        // machine's real time.
        AdsManager::ResetInterstitialTimer();
    }
    // Asks as a result screen does and says what happened: "shown" (started and, once closed, closed)
    // or "refused" (closed at once).
    std::string Ask() {
        bool started = false, closed = false;
        AdsManager::ShowInterstitial(
            AdsManager::EInterstitialType::SucceeView, [&] { started = true; }, [&] { closed = true; });
        // A refusal runs the close callback inside ShowInterstitial itself, so closed is already
        // true before any frame has run.
        if (closed) return "refused";
        Frames(1);
        if (!started) return "not started";
        AdNetwork::CloseFullScreenAd();
        Frames(2);
        return closed ? "shown" : "not closed";
    }
    AdsManager::WallClock::time_point now_ = AdsManager::WallClock::time_point(1000h);
};

TEST_F(InterstitialPolicyTest, TheCooldownIsStrictlyMoreThan22SecondsFromTheLastReset) {
    // Traced from the reset: 22 s is refused and 22.001 s is shown. After that close, 21 s is
    // refused and 23 s is shown, which also proves that a refused request does not restart the
    // cooldown.
    now_ += 22s;
    EXPECT_EQ(Ask(), "refused") << "exactly 22 s";
    now_ += 1ms;
    EXPECT_EQ(Ask(), "shown");
    now_ += 21s;
    EXPECT_EQ(Ask(), "refused") << "counted from the close";
    now_ += 2s;
    EXPECT_EQ(Ask(), "shown");
    EXPECT_EQ(Events("interstitial_show").size(), 2u);
    EXPECT_EQ(Events("interstitial_end").size(), 2u);
    const auto tokens = Events("event");
    ASSERT_EQ(tokens.size(), 2u);
    EXPECT_EQ(tokens[0]["fields"]["token"], WrenAnalyticsHelper::InterstitialEventToken);
}

TEST_F(InterstitialPolicyTest, RefusedWhileAVideoPlaysOfflineOrUnloadedAndAfterASkipVideo) {
    // Puts the cooldown out of the way, so that the video on screen is the reason for the refusal;
    // the log line confirms it.
    now_ += 30s;
    RewardAdsManager::ShowRewardAds(
        AdsManager::ERewardVideoType::Level_Skip, [](bool) {}, [] {});
    Frames(1);
    {
        platform::LogCapture log;
        EXPECT_EQ(Ask(), "refused");
        EXPECT_TRUE(log.Contains("插屏广告播放失败-插屏广告或激励视频广告播放中"));
    }
    AdNetwork::CloseFullScreenAd();
    Settle();

    // The HUD and failure screen restart the cooldown after a skip video.
    AdsManager::ResetInterstitialTimer();
    // 10 s after the reset is still within the 22 s. The 30 s added next make it 40 s, which
    // leaves the missing network as the reason for the next refusal.
    now_ += 10s;
    EXPECT_EQ(Ask(), "refused");

    now_ += 30s;
    platform::Device::SetInternetReachabilityOverride(platform::NetworkReachability::NotReachable);
    EXPECT_EQ(Ask(), "refused");
    platform::Device::SetInternetReachabilityOverride(std::nullopt);

    // The fill rate affects loads, not the ad that is already loaded. That one still shows, and
    // only the reload after it comes back empty.
    AdNetwork::Settings().FillRate = 0;
    EXPECT_EQ(Ask(), "shown");
    now_ += 30s;
    platform::LogCapture log;
    EXPECT_EQ(Ask(), "refused") << "the reload found no fill";
    EXPECT_TRUE(log.Contains("插屏广告播放失败—广告未缓存成功"));
}

TEST_F(InterstitialPolicyTest, ADisplayFailureClosesTheRequestAtOnce) {
    now_ += 30s;
    AdNetwork::Settings().DisplayFailRate = 1;
    bool started = false, closed = false;
    AdsManager::ShowInterstitial(
        AdsManager::EInterstitialType::FailedView, [&] { started = true; }, [&] { closed = true; });
    // The failure comes back through a later frame, so the request is still open when
    // ShowInterstitial returns.
    EXPECT_FALSE(closed);
    Frames(2);
    EXPECT_FALSE(started);
    EXPECT_TRUE(closed);
    EXPECT_FALSE(AdsManager::IsPlayingInterstitial);
}

}  // namespace
}  // namespace adstest
