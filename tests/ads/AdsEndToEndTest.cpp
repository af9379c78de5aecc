// The program as a player's device runs it: the start-up services, the banner, the driver's ad switches
// and state, focus changes, and what reaches the event log.
#include "support/GameProcess.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

std::vector<nlohmann::json> EventLog(const testsupport::TempDir& data) {
    std::vector<nlohmann::json> events;
    std::istringstream in(testsupport::ReadFile(data / "events.jsonl"));
    for (std::string line; std::getline(in, line);)
        events.push_back(nlohmann::json::parse(line));
    return events;
}

int Count(const std::vector<nlohmann::json>& events, const std::string& sdk, const std::string& event) {
    int count = 0;
    for (const auto& record : events)
        if (record["sdk"] == sdk && record["event"] == event) ++count;
    return count;
}

TEST(AdsEndToEnd, StartUpServicesTheBannerAndFocusReachTheEventLog) {
    testsupport::TempDir data;
    const auto run = testsupport::RunGame(data.Path(), R"(wait 2
state
set ads.fill 2
set ads.fill 0.5
set ads.latency 0.2
set ads.fail 0
set focus lost
set focus gained
wait 5
set focus lost
state
quit
)");
    ASSERT_EQ(run.ExitCode, 0) << run.Log;
    ASSERT_EQ(run.Answers.size(), 12u) << run.Log;
    EXPECT_EQ(run.Answers[1]["ad"], "banner");
    EXPECT_EQ(run.Answers[1]["rewardedPending"], 0);
    EXPECT_EQ(run.Answers[2]["ok"], false) << "a fill rate above 1 is refused";
    for (int i : {3, 4, 5, 6, 7}) EXPECT_EQ(run.Answers[i]["ok"], true) << i;
    EXPECT_EQ(run.Answers[10]["ad"], "banner") << "still at the bottom in the level scene";

    const auto events = EventLog(data);
    EXPECT_EQ(Count(events, "analytics", "game_start"), 2) << "at boot and when the helper started";
    EXPECT_EQ(Count(events, "analytics", "game_ended"), 2) << "each loss of focus, also after the first scene";
    EXPECT_EQ(Count(events, "social", "activate_app"), 3) << "at start and at each pause";
    EXPECT_GE(Count(events, "analytics", "banner_load"), 2) << "at start-up and at the level start";
    EXPECT_GE(Count(events, "analytics", "reward_video_load"), 1);
    EXPECT_GE(Count(events, "analytics", "interstitial_load"), 1);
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

}  // namespace
