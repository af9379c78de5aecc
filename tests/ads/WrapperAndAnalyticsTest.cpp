// The wrapper's switches and gates, the analytics placements, and the events the ads report.
#include "AdsFixture.h"

#include "ads/RewardAdsManager.h"
#include "core/define/AdServices.h"
#include "platform/log/Log.h"

namespace adstest {
namespace {

using platform::AdNetwork;
using AdType = WrenMaxSdk::AdType;
using Type = AdsManager::ERewardVideoType;

// Several reasons share a placement, such as 4, 7 and 8. The values 12 and 13 are ordinary reasons
// that still map to "unknown", while 0 and 14 lie just outside the range and check the fallback at
// both ends.
TEST(WrenPlacementTest, EveryRewardReasonHasItsAnalyticsPlacement) {
    const std::vector<std::pair<int, std::string>> cases{
        {1, "level_balloon"}, {2, "level_aircraft"}, {3, "currency_multiplier"},
        {4, "level_reward"},  {5, "premium_level"},  {6, "shop_unlock"},
        {7, "level_reward"},  {8, "level_reward"},   {9, "shop_unlock"},
        {10, "skip"},         {11, "skip"},          {12, "unknown"},
        {13, "unknown"},      {0, "unknown"},        {14, "unknown"},
    };
    for (const auto& [value, placement] : cases)
        EXPECT_EQ(WrenAnalyticsHelper::ToWrenRewardedVideoPlacement(static_cast<Type>(value)), placement)
            << value;
    EXPECT_EQ(AdsManager::RewardVideoTypeName(Type::Level_Skip), "Level_Skip");
}

TEST_F(AdsTest, ADisabledFormatIsNeitherLoadedNorShownAndOnlyTheBannerStillCountsAsReady) {
    // This is a copy, so the switches set here do not leak into kUnits, which other tests use as
    // well.
    nlohmann::json settings = kUnits["MaxSDK Ads"];
    settings["rewardedAdsDisabled"] = true;
    settings["interstitialsDisabled"] = true;
    settings["bannersDisabled"] = true;
    WrenMaxSdk::Provider().ApplySettings(settings);
    // Readiness differs by format: a disabled banner still reports ready, while the other two do
    // not. All is false as soon as those two are not ready, even though the banner is.
    EXPECT_TRUE(WrenMaxSdk::IsAdReady(AdType::Banner));
    EXPECT_FALSE(WrenMaxSdk::IsAdReady(AdType::Interstitial));
    EXPECT_FALSE(WrenMaxSdk::IsAdReady(AdType::Rewarded));
    EXPECT_FALSE(WrenMaxSdk::IsAdReady(AdType::All));
    // Loads logged before this point are not under test, so the check compares with this count
    // instead of expecting zero.
    const std::size_t loadsBefore = Events("reward_video_load").size();
    WrenMaxSdk::LoadAds(AdType::All);
    WrenMaxSdk::ShowAd(AdType::Rewarded, "Level_Skip");
    WrenMaxSdk::ShowAd(AdType::Interstitial);
    Frames(3);
    EXPECT_EQ(AdNetwork::OnScreen(), "banner") << "the banner shown before stays";
    EXPECT_EQ(Events("reward_video_load").size(), loadsBefore);
    // Reads the switch back through the provider, which shows that ApplySettings and GetSettings
    // use the same key.
    EXPECT_EQ(WrenMaxSdk::Provider().GetSettings()["rewardedAdsDisabled"], true);
}

TEST_F(AdsTest, NothingIsShownBeforeAnalyticsStartedAndTheTimerSpacesInterstitials) {
    // Resets analytics alone and leaves the ad network as the fixture set it up, so the refusals
    // that follow come from the analytics gate.
    platform::AnalyticsSdk::Reset();
    WrenMaxSdk::ShowAd(AdType::Interstitial);
    WrenMaxSdk::ShowAd(AdType::Rewarded);
    Frames(2);
    EXPECT_NE(AdNetwork::OnScreen(), "interstitial");
    EXPECT_NE(AdNetwork::OnScreen(), "rewarded");
    bool errored = false;
    RewardAdsManager::ShowRewardAds(
        Type::Shop_Skin, [](bool) { ADD_FAILURE() << "no video could come"; }, [&] { errored = true; });
    // Checked without running a frame: the error callback must have run inside ShowRewardAds.
    EXPECT_TRUE(errored);

    platform::AnalyticsSdk::Initialize(kUnits);
    // The last show is set to the current game time, so after two frames far less than 60 s has
    // passed and the interstitial is held back. The timer uses game time here, not the wall clock
    // that AdsManager's cooldown uses.
    WrenMaxSdk::Settings().interstitialTimer = 60;
    WrenMaxSdk::lastInterstitialShowTime = static_cast<float>(platform::Time::GameTime());
    WrenMaxSdk::ShowAd(AdType::Interstitial);
    Frames(2);
    EXPECT_EQ(AdNetwork::OnScreen(), "banner") << "within the timer nothing shows";
    // With a timer of 0 the same request goes through, although hardly any time has passed since
    // the recorded show. This proves that the timer, and not a missing ad, held back the one
    // before.
    WrenMaxSdk::Settings().interstitialTimer = 0;
    WrenMaxSdk::ShowAd(AdType::Interstitial);
    Frames(2);
    EXPECT_EQ(AdNetwork::OnScreen(), "interstitial");
}

TEST_F(AdsTest, ARewardedVideoReportsItsEventsAndTheMilestonesGoOutOnce) {
    WrenAnalyticsHelper::WrenAnalyticsEnabled = true;
    // Six videos reach past the last milestone: tokens go out for the first, second, third and
    // fifth, and the fourth and sixth must add nothing.
    for (int video = 0; video < 6; ++video) {
        RewardAdsManager::ShowRewardAds(
            Type::Multiplicity_Coin, [](bool) {}, [] { ADD_FAILURE(); });
        Frames(4);
        AdNetwork::CloseFullScreenAd();
        Settle();
    }
    std::vector<std::string> tokens;
    for (const auto& event : Events("event"))
        tokens.push_back(event["fields"]["token"]);
    EXPECT_EQ(tokens, (std::vector<std::string>{"rv1fin", "rv2fin", "rv3fin", "rv5fin"}));

    const auto start = Events("reward_video_start");
    ASSERT_EQ(start.size(), 6u);
    // The two events name the placement differently. The start event carries the mapped analytics
    // placement, while the show event carries the name of the reward type as it was passed on.
    EXPECT_EQ(start[0]["fields"]["placement"], "currency_multiplier");
    EXPECT_FALSE(start[0]["fields"]["network"].get<std::string>().empty());
    const auto shown = Events("reward_video_show");
    ASSERT_EQ(shown.size(), 6u);
    EXPECT_EQ(shown[0]["fields"]["placement"], "Multiplicity_Coin");
    // Two reports for each of the six videos make 12. Anyone counting finished videos from this
    // event must allow for both sources.
    EXPECT_EQ(Events("reward_video_end").size(), 12u) << "the helper's and the network's";
    const auto revenue = Events("ad_revenue");
    ASSERT_FALSE(revenue.empty());
    EXPECT_EQ(revenue.back()["fields"]["source"], "applovin_max_sdk");
    EXPECT_EQ(revenue.back()["fields"]["currency"], "USD");
    // The ad unit ties this last revenue entry to the rewarded format, so the source and currency
    // checked above belong to a rewarded video.
    EXPECT_EQ(revenue.back()["fields"]["ad_unit"], "rv-unit");
}

TEST_F(AdsTest, LoadAndDisplayFailuresReachAnalyticsWithTheirCodes) {
    // Errors logged before this point are skipped by starting the later loop at this index.
    const std::size_t errorsBefore = Events("error").size();
    // Set after the fixture has loaded its video. The request therefore finds a video and fails at
    // display, and only the explicit load further down meets the empty fill.
    AdNetwork::Settings().FillRate = 0;
    AdNetwork::Settings().DisplayFailRate = 1;
    RewardAdsManager::ShowRewardAds(
        Type::Level_Skip, [](bool) {}, [] {});
    Frames(2);
    WrenMaxSdk::LoadAds(AdType::Rewarded);
    Frames(2);
    const auto showFail = Events("reward_video_show_fail");
    ASSERT_EQ(showFail.size(), 1u);
    EXPECT_EQ(showFail[0]["fields"]["reason"], std::to_string(AdNetwork::DisplayFailedCode));
    const auto loadFail = Events("reward_video_load_fail");
    ASSERT_EQ(loadFail.size(), 1u);
    // A load belongs to no particular request, so it reports this fixed text and not the
    // Level_Skip of the request before it.
    EXPECT_EQ(loadFail[0]["fields"]["placement"], "no_placement");
    std::vector<std::string> codes;
    const auto errors = Events("error");
    for (std::size_t i = errorsBefore; i < errors.size(); ++i)
        codes.push_back(errors[i]["fields"]["text"]);
    // The order follows the steps above: first the display failure, then the load without fill.
    // Each error event carries just the code as text.
    EXPECT_EQ(codes, (std::vector<std::string>{std::to_string(AdNetwork::DisplayFailedCode),
                                               std::to_string(AdNetwork::NoFill)}));
}

}  // namespace
}  // namespace adstest

namespace adstest {
namespace {

// The services as start-up brings them, over a network that never comes up.
TEST(AdsStartUp, ANetworkThatNeverInitialisesKeepsTheHelpersWaitingAndRefusesEveryVideo) {
    testsupport::TempDir data;
    // There is no fixture here, so the test resets the shared static state by hand. Otherwise a
    // network or analytics service started by an earlier test in the same process would hide the
    // failed start.
    platform::SceneManager::Shutdown();
    platform::Time::Reset();
    platform::Time::SetFixedFrameDelta(0.1);
    platform::Paths::SetDataFolder(data.Path());
    platform::EventLog::Close();
    ASSERT_TRUE(platform::PlayerPrefs::Open(data / "prefs.db"));
    AdsManager::ResetForTests();
    WrenMaxSdk::ResetForTests();
    platform::AdNetwork::Reset();
    platform::AnalyticsSdk::Reset();
    platform::SocialSdk::Reset();
    WrenAnalyticsHelper::WrenAnalyticsEnabled = false;
    AdsLayer::Install();
    // Must come after AdNetwork::Reset and before InitAdServices, so that the first initialisation
    // already meets the failure.
    platform::AdNetwork::Settings().InitFails = true;
    platform::AdNetwork::Settings().InitDelaySeconds = 0.1;

    platform::LogCapture log;
    AdServices::ReportGameStart();
    AdServices::InitAdServices();
    // 35 frames of 0.1 s make 3.5 s of game time. With one wait message at the start and one after
    // each full second, at 0, 1, 2 and 3 s, that gives the 4 counted below.
    for (int i = 0; i < 35; ++i)
        platform::Engine::RunFrame(0);

    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "Failed to init MaxSDK"));
    int waits = 0;
    for (const auto& line : log.Lines())
        if (line.Text == "Max SDK Not Initialized. Delay Facebook Initialization.") ++waits;
    EXPECT_EQ(waits, 4) << "once a second, without end";
    EXPECT_FALSE(WrenAnalyticsHelper::WrenAnalyticsEnabled);
    EXPECT_FALSE(platform::SocialSdk::IsInitialized());
    // The banner reports ready even though the network never started, so this answer must not be
    // taken as a sign of a working network.
    EXPECT_TRUE(WrenMaxSdk::IsAdReady(WrenMaxSdk::AdType::Banner));
    EXPECT_FALSE(WrenMaxSdk::IsAdReady(WrenMaxSdk::AdType::Rewarded));
    bool errored = false;
    RewardAdsManager::ShowRewardAds(
        AdsManager::ERewardVideoType::Level_Skip, [](bool) { ADD_FAILURE(); }, [&] { errored = true; });
    EXPECT_TRUE(errored);

    // Clears the same shared state again, so that the failed network does not carry over into the
    // next test.
    AdsManager::ResetForTests();
    WrenMaxSdk::ResetForTests();
    platform::AdNetwork::Reset();
    platform::AnalyticsSdk::Reset();
    platform::SceneManager::Shutdown();
    platform::PlayerPrefs::Close();
    PlayerData::Reset();
    platform::EventLog::Close();
}

// A publisher file nested deeper than the JSON reader takes is refused with one line naming why, and
// start-up goes on with every ad unit empty rather than walking the file level by level.
TEST(AdsStartUp, APublisherFileNestedTooDeepLeavesEveryAdUnitEmpty) {
    testsupport::TempDir resources, data;
    platform::Paths::SetDataFolder(data.Path());
    platform::EventLog::Close();
    std::filesystem::create_directories(resources / "Settings");
    // A good ad unit id stands before the deep part. An empty unit afterwards therefore proves
    // that the file was refused as a whole and not used up to the point where it went wrong.
    testsupport::WriteFile(resources / "Settings/PublisherSettings.json",
                           R"({"MaxSDK Ads":{"rewardedAdUnitIdAndroid":"deep-unit","x":)" +
                               std::string(100000, '[') + std::string(100000, ']') + "}}");
    // Kept so that the real resource folder can be put back straight after the start-up call;
    // later tests in this process depend on it.
    const std::filesystem::path programResources = platform::Paths::ResourceFolder();
    platform::Paths::SetResourceFolder(resources.Path());
    platform::AnalyticsSdk::Reset();
    WrenMaxSdk::ResetForTests();
    AdsLayer::Install();
    // The provider is registered again after the analytics reset and before ReportGameStart, so
    // that start-up has somewhere to deliver the publisher settings.
    platform::AnalyticsSdk::RegisterSettingsProvider(&WrenMaxSdk::Provider());

    platform::LogCapture log;
    AdServices::ReportGameStart();
    platform::Paths::SetResourceFolder(programResources);

    EXPECT_TRUE(log.Contains(platform::LogLevel::Error,
                             "Settings/PublisherSettings is not a JSON object (nested deeper than 512"));
    EXPECT_EQ(WrenMaxSdk::RewardedAdUnit(), "");
    // The refused file costs only the ad units; analytics must still come up.
    EXPECT_TRUE(platform::AnalyticsSdk::IsInitialized());
    WrenMaxSdk::ResetForTests();
    platform::AnalyticsSdk::Reset();
    platform::EventLog::Close();
}

}  // namespace
}  // namespace adstest
