// The program as a player's device runs it: the start-up services, the banner, the driver's ad switches
// and state, focus changes, and what reaches the event log.
#include "support/GameProcess.h"
#include "support/TestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

namespace {

// Reads the run's events in the order they were written, one JSON object per line. A line that is
// not valid JSON throws and so fails the test.
std::vector<nlohmann::json> EventLog(const testsupport::TempDir& data) {
    std::vector<nlohmann::json> events;
    std::istringstream in(testsupport::ReadFile(data / "events.jsonl"));
    for (std::string line; std::getline(in, line);)
        events.push_back(nlohmann::json::parse(line));
    return events;
}

// Both names must match, so an event of the same name from another sdk is not counted. The records
// are const, where operator[] needs the key to exist: each line must carry "sdk" and "event".
int Count(const std::vector<nlohmann::json>& events, const std::string& sdk, const std::string& event) {
    int count = 0;
    for (const auto& record : events)
        if (record["sdk"] == sdk && record["event"] == event) ++count;
    return count;
}

TEST(AdsEndToEnd, StartUpServicesTheBannerAndFocusReachTheEventLog) {
    testsupport::TempDir data;
    // Each command gives one answer, in script order, and the checks below address them by
    // position: 1 and 10 are the two states, 2 is the refused fill rate, 3 to 7 the accepted
    // settings and 11 the quit. Adding or removing a command shifts these indexes.
    const auto run = testsupport::RunGame(data.Path(), R"(wait 2
state
set ads.fill 2
set ads.fill 0.5
set ads.latency 0.2
set ads.fail 0
set focus false
set focus true
wait 5
set focus false
state
quit
)");
    ASSERT_EQ(run.ExitCode, 0) << run.Log;
    // Fatal, because the indexing below would run past the end of a shorter list.
    ASSERT_EQ(run.Answers.size(), 12u) << run.Log;
    EXPECT_EQ(run.Answers[1]["ad"], "banner");
    EXPECT_EQ(run.Answers[1]["rewardedPending"], 0);
    EXPECT_EQ(run.Answers[2]["ok"], false) << "a fill rate above 1 is refused";
    for (int i : {3, 4, 5, 6, 7})
        EXPECT_EQ(run.Answers[i]["ok"], true) << i;
    EXPECT_EQ(run.Answers[10]["ad"], "banner") << "still at the bottom in the level scene";

    const auto events = EventLog(data);
    EXPECT_EQ(Count(events, "analytics", "game_start"), 2) << "at boot and when the helper started";
    EXPECT_EQ(Count(events, "analytics", "game_ended"), 2)
        << "each loss of focus, also after the first scene";
    // One at start plus one for each of the script's two "set focus false" commands.
    EXPECT_EQ(Count(events, "social", "activate_app"), 3) << "at start and at each pause";
    // The load counts are lower bounds, so further loads during the run do not fail the test.
    EXPECT_GE(Count(events, "analytics", "banner_load"), 2) << "at start-up and at the level start";
    EXPECT_GE(Count(events, "analytics", "reward_video_load"), 1);
    EXPECT_GE(Count(events, "analytics", "interstitial_load"), 1);
    // The checks inside the loop would pass unnoticed if no revenue record came; the flag makes
    // that case fail.
    bool revenue = false;
    for (const auto& record : events)
        if (record["event"] == "ad_revenue") {
            revenue = true;
            EXPECT_EQ(record["fields"]["source"], "applovin_max_sdk");
            EXPECT_EQ(record["fields"]["ad_unit"], "sim-banner-android");
            EXPECT_FALSE(record["time"].get<std::string>().empty());
        }
    EXPECT_TRUE(revenue);
}

// Watches the rewarded video on screen to its end and closes it, then lets the answer settle.
constexpr const char* kWatchVideo = R"(frames 330
click AdOverlay/Rewarded/Close
frames 60
wait 3
)";

// Plays one level through three rewarded videos: the skip, the suit and the coin multiply. A state
// is taken during the first video, after it and at the end, and the preferences are read after
// each video, so each grant shows as the difference between two neighbouring snapshots.
TEST(AdsEndToEnd, ASkipASuitOfferAndACoinMultiplyAreEachGrantedOnce) {
    testsupport::TempDir data;
    std::string script = R"(setpref CurrentLevelIndex int 2
setpref MaxUnlockLevel int 2
setpref CurrentSkinProgress int 99
wait 7
click UiRoot/TapView/BG
wait 9
click UiRoot/GameView/Skip
frames 30
state
)";
    script += kWatchVideo;
    // This first preference snapshot is the baseline for the suit: the skip has paid out, but the
    // suit's video has not been asked for yet.
    script += "state\nprefs\nclick UiRoot/SkinRewardView/Node/ShowNode/Btns/SureBtn\n";
    script += kWatchVideo;
    script += "prefs\nclick UiRoot/SuccessView/RewardBtn\n";
    script += kWatchVideo;
    script += "wait 3\nstate\nprefs\nquit\n";
    const auto run = testsupport::RunGame(data.Path(), script);
    ASSERT_EQ(run.ExitCode, 0) << run.Log;
    std::vector<nlohmann::json> states, prefs;
    // Every command has to succeed, so a refused click stops the test here and not at a later
    // mismatch. Answers are sorted by their content, not by position: those with "scene" are
    // states, those with "prefs" are preference dumps.
    for (const auto& answer : run.Answers) {
        ASSERT_EQ(answer["ok"], true) << answer.dump() << run.Log;
        if (answer.contains("scene")) states.push_back(answer);
        if (answer.contains("prefs")) prefs.push_back(answer["prefs"]);
    }
    ASSERT_EQ(states.size(), 3u);
    ASSERT_EQ(prefs.size(), 3u);

    // During the video the game is frozen and the request waits.
    EXPECT_EQ(states[0]["ad"], "rewarded");
    EXPECT_EQ(states[0]["rewardedPending"], 1);
    EXPECT_EQ(states[0]["timeScale"], 0.0);
    // The skip won the level once: one level further, the win screen and the suit offer open.
    EXPECT_EQ(states[1]["level"], 3);
    EXPECT_EQ(states[1]["windows"], (nlohmann::json{"CoinView", "SuccessView", "SkinRewardView"}));
    EXPECT_EQ(states[1]["timeScale"], 1.0);
    EXPECT_EQ(states[1]["rewardedPending"], 0);
    // The suit's two cloths, once.
    auto owned = [](const nlohmann::json& p) {
        // The preference is a string that itself holds JSON, so it is parsed a second time before
        // the owned cloths are counted.
        return nlohmann::json::parse(p["SkinInfoJson"].get<std::string>())["OwnSkinList"].size();
    };
    EXPECT_EQ(owned(prefs[1]), owned(prefs[0]) + 2);
    // The multiply video must not grant the suit again.
    EXPECT_EQ(owned(prefs[2]), owned(prefs[1]));
    // The multiplied coins come once: the level's coins times one less than a multiplier of the scale.
    const int levelCoins = states[1]["CurrentLevelAddCoinCount"];
    const int before = prefs[1]["CoinCount"], after = prefs[2]["CoinCount"];
    EXPECT_GE(after, before);
    // Also keeps the remainder and the division below from dividing by zero. With 10 level coins
    // and a multiplier of 3 the balance grows by 20, and 20 / 10 + 1 gives back 3.
    if (levelCoins > 0) {  // coins picked up on the way before the skip
        EXPECT_EQ((after - before) % levelCoins, 0);
        EXPECT_THAT((after - before) / levelCoins + 1, ::testing::AnyOf(2, 3, 5));
    }
    EXPECT_EQ(prefs[2]["WatchRewardVideo"], 3);
    EXPECT_EQ(states[2]["level"], 3);

    const auto events = EventLog(data);
    std::vector<std::string> collected;
    // Only collect records with a "network" field are listed; others of the same event name are
    // passed over.
    for (const auto& record : events)
        if (record["event"] == "reward_video_collect" && record["fields"].contains("network"))
            collected.push_back(record["fields"]["placement"]);
    // Comparing whole lists checks the order and also rules out a second grant of the same
    // placement.
    EXPECT_EQ(collected, (std::vector<std::string>{"Level_Skip", "Level_Result_Skin", "Multiplicity_Coin"}));
    std::vector<std::string> started;
    for (const auto& record : events)
        if (record["event"] == "reward_video_start") started.push_back(record["fields"]["placement"]);
    // Start records name the placements differently from the collect records above, so the two
    // lists are not interchangeable.
    EXPECT_EQ(started, (std::vector<std::string>{"skip", "level_reward", "currency_multiplier"}));
    std::vector<bool> attempts;  // the wrapper's report has an attempt, the home screen's has none
    for (const auto& record : events)
        if (record["event"] == "level_start") {
            // The level played is still 2 here, as set in the preferences; the state reads 3 only
            // after the win.
            EXPECT_EQ(record["fields"]["level"], 2);
            attempts.push_back(record["fields"].contains("attempt"));
        }
    // The order matters as well: TapView starts the game first, which logs the report with an
    // attempt, and sends its own afterwards.
    EXPECT_EQ(attempts, (std::vector<bool>{true, false})) << "the tap to start reports twice";
    EXPECT_EQ(Count(events, "analytics", "level_complete"), 1) << "the win screen";
    EXPECT_EQ(Count(events, "attribution", "event"), 3) << "the milestones of videos 1, 2 and 3";
}

}  // namespace
