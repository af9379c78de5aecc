// The simulated ad network: start-up delay, fill and latency, the notification orders of full-screen
// ads (including the awkward ones), focus loss, the overlay it draws, and the event log of the other SDKs.
#include "platform/device/Device.h"
#include "platform/device/Paths.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/scene/Node.h"
#include "platform/scene/SceneManager.h"
#include "platform/sdk/AdNetwork.h"
#include "platform/sdk/AnalyticsSdk.h"
#include "platform/sdk/EventLog.h"
#include "platform/time/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"

#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

using platform::AdNetwork;
using Format = AdNetwork::Format;

namespace {

// Runs the network on a fixed step of 0.05 s, so delays can be counted in frames: 0.2 s to
// initialise is 4, 0.1 s to load is 2 and a video of 0.5 s is 10. Every notification is appended
// to log_ as text, so a test can compare both the content and the order of what arrived.
class AdNetworkTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::SceneManager::Shutdown();
        platform::Time::Reset();
        platform::Time::SetFixedFrameDelta(0.05);
        platform::Device::Reset();
        // Reset comes before the settings and listeners, since it puts the settings back to their
        // defaults. Initialize comes last, so that the start-up already runs with the short delay.
        AdNetwork::Reset();
        AdNetwork::Settings().InitDelaySeconds = 0.2;
        AdNetwork::Settings().LoadLatencySeconds = 0.1;
        AdNetwork::Settings().VideoSeconds = 0.5;
        for (Format format : {Format::Banner, Format::Interstitial, Format::Rewarded}) {
            AdNetwork::Events& events = AdNetwork::On(format);
            // The same short names serve as ad unit ids in the tests, so a log entry reads like
            // the call that caused it.
            const std::string name = format == Format::Banner     ? "banner"
                                     : format == Format::Rewarded ? "rv"
                                                                  : "int";
            // The name is captured by copy because it lives for one pass of the loop only.
            events.Loaded.AddListener([this, name](auto&, auto&) { log_.push_back(name + ":loaded"); });
            events.LoadFailed.AddListener([this, name](auto&, const AdNetwork::ErrorInfo& error) {
                log_.push_back(name + ":loadfailed " + std::to_string(error.Code));
            });
            events.Displayed.AddListener([this, name](auto&, auto&) { log_.push_back(name + ":displayed"); });
            events.DisplayFailed.AddListener(
                [this, name](auto&, auto&, auto&) { log_.push_back(name + ":displayfailed"); });
            events.Hidden.AddListener([this, name](auto&, auto&) { log_.push_back(name + ":hidden"); });
            events.ReceivedReward.AddListener(
                [this, name](auto&, auto&, auto&) { log_.push_back(name + ":reward"); });
        }
        AdNetwork::Initialize();
    }
    void TearDown() override {
        // The listeners hold a pointer to this fixture, so the network is reset before the fixture
        // goes away.
        AdNetwork::Reset();
        platform::SceneManager::Shutdown();
        platform::Device::Reset();
    }

    static void Frames(int count) {
        for (int i = 0; i < count; ++i)
            platform::Engine::RunFrame(0);
    }
    // The network ready, with a rewarded video and an interstitial loaded.
    void Ready() {
        // 5 frames are 0.25 s, just past the start-up delay; the 3 frames below are 0.15 s, just
        // past the load latency.
        Frames(5);
        // A failed ASSERT in a helper leaves only the helper, so the calling test would still go
        // on.
        ASSERT_TRUE(AdNetwork::IsInitialized());
        AdNetwork::LoadRewardedAd("rv");
        AdNetwork::LoadInterstitial("int");
        Frames(3);
        ASSERT_TRUE(AdNetwork::IsRewardedAdReady("rv"));
        // Drops the two load notifications, so a test sees only what it causes itself.
        log_.clear();
    }
    // Empties the log as it returns it, so each comparison covers only what arrived since the
    // previous call.
    std::vector<std::string> TakeLog() { return std::exchange(log_, {}); }

    std::vector<std::string> log_;
};

TEST_F(AdNetworkTest, InitialisesAfterItsDelayAndFillsLoadsAfterTheLatency) {
    // Asked for before the network is ready, this load is refused with -5 and not kept for later:
    // the test has to load again below.
    AdNetwork::LoadRewardedAd("rv");
    Frames(1);
    EXPECT_FALSE(AdNetwork::IsInitialized());
    EXPECT_EQ(TakeLog(), std::vector<std::string>{"rv:loadfailed -5"});
    Frames(4);
    ASSERT_TRUE(AdNetwork::IsInitialized());
    AdNetwork::LoadRewardedAd("rv");
    EXPECT_TRUE(TakeLog().empty()) << "never inside the call";
    // One frame is 0.05 s, half the latency; the two after it bring the total to 0.15 s.
    Frames(1);
    EXPECT_FALSE(AdNetwork::IsRewardedAdReady("rv")) << "latency not over";
    Frames(2);
    EXPECT_TRUE(AdNetwork::IsRewardedAdReady("rv"));
    EXPECT_FALSE(AdNetwork::IsInterstitialReady("rv")) << "a unit answers for its own format only";
    EXPECT_EQ(TakeLog(), std::vector<std::string>{"rv:loaded"});

    // Fill rates of 0 and 1 leave nothing to chance. With 0 the network answers but has no ad,
    // reported as 204.
    AdNetwork::Settings().FillRate = 0;
    AdNetwork::LoadInterstitial("int");
    Frames(3);
    EXPECT_EQ(TakeLog(), std::vector<std::string>{"int:loadfailed 204"});
    AdNetwork::Settings().FillRate = 1;
    // The fill rate is back at 1, so the failure that follows can come only from the missing
    // connection.
    platform::Device::SetInternetReachabilityOverride(platform::NetworkReachability::NotReachable);
    AdNetwork::LoadInterstitial("int");
    Frames(3);
    EXPECT_EQ(TakeLog(), std::vector<std::string>{"int:loadfailed -1009"});
}

TEST_F(AdNetworkTest, NotificationOrdersOfRewardedVideos) {
    struct Case {
        const char* Name;
        double LateRate;
        double FailRate;
        int FramesBeforeClose;  // -1: focus lost instead of the close button, after 20 frames
        std::vector<std::string> Expected;
    };
    // 20 frames are 1 s, longer than the 0.5 s video, so the reward is earned. 3 frames are 0.15
    // s, so closing then earns nothing, even when rewards are set to come late.
    const std::vector<Case> cases{
        {"watched, reward first", 0, 0, 20, {"rv:displayed", "rv:reward", "rv:hidden"}},
        {"watched, reward after hidden", 1, 0, 20, {"rv:displayed", "rv:hidden", "rv:reward"}},
        {"closed early", 0, 0, 3, {"rv:displayed", "rv:hidden"}},
        {"closed early, late kind", 1, 0, 3, {"rv:displayed", "rv:hidden"}},
        {"display failure", 0, 1, 20, {"rv:displayfailed"}},
        {"focus lost after the reward", 1, 0, -1, {"rv:displayed", "rv:hidden", "rv:reward"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Needed in every round, because showing an ad uses it up.
        Ready();
        // Rates of 0 or 1 make each outcome certain, so the expected order can be written down
        // exactly.
        AdNetwork::Settings().LateRewardRate = c.LateRate;
        AdNetwork::Settings().DisplayFailRate = c.FailRate;
        AdNetwork::ShowRewardedAd("rv", "Level_Skip");
        EXPECT_TRUE(TakeLog().empty()) << "never inside the call";
        if (c.FailRate == 0) {
            EXPECT_EQ(AdNetwork::OnScreen(), "rewarded");
        }
        Frames(c.FramesBeforeClose < 0 ? 20 : c.FramesBeforeClose);
        // Losing focus has to end the ad just as the close button does, with the hidden
        // notification and the reward still due.
        if (c.FramesBeforeClose < 0)
            AdNetwork::SetFocus(false);
        else
            AdNetwork::CloseFullScreenAd();
        EXPECT_NE(AdNetwork::OnScreen(), "rewarded");
        const double hiddenSeen = platform::Time::UnscaledTime();
        // Waits out the whole late-reward window plus a frame. A late reward has arrived by then,
        // and in the cases closed early its absence is real rather than a matter of reading too
        // soon.
        Frames(int(AdNetwork::LateRewardWindowSeconds / 0.05) + 1);
        EXPECT_EQ(TakeLog(), c.Expected);
        // Confirms that the wait itself was no longer than the window plus 0.1 s, so the rewards
        // seen above came within that time.
        EXPECT_LT(platform::Time::UnscaledTime() - hiddenSeen, AdNetwork::LateRewardWindowSeconds + 0.1);
        AdNetwork::Settings().LateRewardRate = 0;
        AdNetwork::Settings().DisplayFailRate = 0;
    }
}

TEST_F(AdNetworkTest, ShowingWhatIsNotReadyFailsToDisplayAndInterstitialsCloseByTheButton) {
    Ready();
    AdNetwork::ShowInterstitial("int", "x");
    Frames(1);
    ASSERT_EQ(AdNetwork::OnScreen(), "interstitial");
    AdNetwork::ShowRewardedAd("rv");  // one full-screen ad at a time
    Frames(1);
    platform::Node* close = platform::SceneManager::Find("AdOverlay");
    ASSERT_NE(close, nullptr);
    ASSERT_NE(close->Find("Interstitial/Close"), nullptr);
    AdNetwork::CloseFullScreenAd();
    Frames(1);
    AdNetwork::ShowInterstitial("int");  // consumed by the first show
    Frames(1);
    // The rewarded video was loaded but fails because the interstitial holds the screen. The
    // second interstitial fails because its only load was spent on the first show.
    EXPECT_EQ(TakeLog(), (std::vector<std::string>{"int:displayed", "rv:displayfailed", "int:hidden",
                                                   "int:displayfailed"}));
}

TEST_F(AdNetworkTest, TheBannerIsDrawnOnceLoadedAndTheConsentFlowAnswersWhenAccepted) {
    Frames(5);
    AdNetwork::CreateBanner("banner", AdNetwork::BannerPosition::BottomCenter);
    // Called before the banner has loaded. The request must be remembered, since nothing asks
    // again before the banner appears.
    AdNetwork::ShowBanner("banner");
    EXPECT_EQ(AdNetwork::OnScreen(), "") << "not loaded yet";
    Frames(3);
    EXPECT_EQ(AdNetwork::OnScreen(), "banner");
    // Screens lay out against the height the network reports: it must be the strip really drawn.
    for (auto [width, height] : {std::pair{540, 960}, {1080, 2340}, {960, 1280}}) {
        platform::Device::SetScreenSize(width, height);
        Frames(1);
        // The strip is measured again for each screen size, after a frame has let the overlay lay
        // itself out.
        auto* strip = platform::SceneManager::Find("AdOverlay")
                          ->Find("Banner")
                          ->GetComponent<platform::RectTransform>();
        // Corner 0 is taken as the lower edge and corner 1 as the upper one. With the lower at 0,
        // the upper edge equals the height of the strip, within half a pixel.
        const auto corners = strip->GetWorldCorners();
        EXPECT_NEAR(corners[0].y, 0, 0.5) << width << "x" << height;
        EXPECT_NEAR(corners[1].y, AdNetwork::BannerHeightPixels(), 0.5) << width << "x" << height;
    }
    int answers = 0;
    AdNetwork::ShowConsentFlow([&](const std::optional<AdNetwork::ErrorInfo>& error) {
        EXPECT_FALSE(error);
        ++answers;
    });
    Frames(1);
    EXPECT_EQ(AdNetwork::OnScreen(), "consent");
    platform::Node* accept = platform::SceneManager::Find("AdOverlay")->Find("Consent/Card/Accept");
    ASSERT_NE(accept, nullptr);
    // Invokes the button's handler directly, without simulating a pointer.
    accept->GetComponent<platform::Button>()->OnClick.Invoke();
    Frames(2);
    // Counted rather than flagged, so a second answer would fail as well.
    EXPECT_EQ(answers, 1);
    // The banner was only covered by the consent card and must be reported again once that is
    // gone.
    EXPECT_EQ(AdNetwork::OnScreen(), "banner");
}

class EventLogTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Closed before the folder changes, so that the next write opens its file in the new one.
        platform::EventLog::Close();
        platform::Paths::SetDataFolder(data_.Path());
    }
    void TearDown() override {
        // The log is closed while data_ still exists, as members are destroyed only after
        // TearDown. The size limit is shared by the whole process and has to be put back for later
        // tests.
        platform::EventLog::Close();
        platform::EventLog::SetSizeLimit(platform::EventLog::DefaultSizeLimit);
    }
    // parse throws on malformed text, so a line that is not one complete JSON value fails the
    // test.
    static std::vector<nlohmann::json> Lines(const std::filesystem::path& path) {
        std::vector<nlohmann::json> lines;
        std::istringstream in(testsupport::ReadFile(path));
        for (std::string line; std::getline(in, line);)
            lines.push_back(nlohmann::json::parse(line));
        return lines;
    }
    testsupport::TempDir data_;
};

TEST_F(EventLogTest, OneObjectPerLineWithNameFieldsAndTimeAndRotationAtTheLimit) {
    // Small enough that ten events need a rotation, yet large enough that two files hold them all.
    // If a second rotation replaced the first rotated file, the count of 10 below would fall
    // short.
    platform::EventLog::SetSizeLimit(600);
    for (int i = 0; i < 10; ++i)
        platform::EventLog::Write("analytics", "level_start", {{"level", i}, {"name", "bad \xff byte"}});
    const auto current = Lines(platform::EventLog::Path());
    const auto rotated = Lines(platform::EventLog::RotatedPath());
    ASSERT_FALSE(current.empty());
    ASSERT_FALSE(rotated.empty());
    EXPECT_EQ(current.size() + rotated.size(), 10u) << "a rotation keeps the previous file";
    EXPECT_LE(std::filesystem::file_size(platform::EventLog::Path()), 600u);
    const nlohmann::json& last = current.back();
    EXPECT_EQ(last["sdk"], "analytics");
    EXPECT_EQ(last["event"], "level_start");
    // The last line holds the last event written, so the order survives the rotation.
    EXPECT_EQ(last["fields"]["level"], 9);
    EXPECT_EQ(last["time"].get<std::string>().size(), 24u);
}

TEST_F(EventLogTest, AnUnwritableFolderIsLoggedOnceAndNothingBreaks) {
    const auto blocker = data_ / "file";
    testsupport::WriteFile(blocker, "x");
    platform::Paths::SetDataFolder(blocker / "below");  // a folder inside a file cannot exist
    // Starts capturing before the first write, which is where the folder is first needed.
    platform::LogCapture capture;
    platform::EventLog::Write("analytics", "a", nullptr);
    platform::EventLog::Write("analytics", "b", nullptr);
    int errors = 0;
    // Counts only errors that mention EventLog, so unrelated messages cannot change the result.
    for (const auto& line : capture.Lines())
        if (line.Level == platform::LogLevel::Error && line.Text.find("EventLog") != std::string::npos)
            ++errors;
    EXPECT_EQ(errors, 1);
}

}  // namespace

namespace {

// Reset supplies the defaults that the checks rely on: 5.0 for the video length and 0.0 for the
// display failure rate. One value is good, one is out of range and one has the wrong type. Each
// bad one is reported under its quoted key and does not stop the good one from applying.
TEST(AdNetworkSettings, ConfiguredValuesApplyAndBadOnesKeepTheCurrentValue) {
    platform::AdNetwork::Reset();
    platform::LogCapture log;
    platform::AdNetwork::Configure({{"fillRate", 0.25}, {"videoSeconds", -1}, {"displayFailRate", "high"}});
    EXPECT_EQ(platform::AdNetwork::Settings().FillRate, 0.25);
    EXPECT_EQ(platform::AdNetwork::Settings().VideoSeconds, 5.0);
    EXPECT_EQ(platform::AdNetwork::Settings().DisplayFailRate, 0.0);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "\"videoSeconds\""));
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "\"displayFailRate\""));
    // The settings are shared by the whole process, so the fill rate of 0.25 must not reach other
    // tests.
    platform::AdNetwork::Reset();
}

}  // namespace
