// A level of the shipped game played through the driver from the home screen to its result screen while
// recording, then replayed from the file alone: both runs end in the same frame with the same couples'
// values, outcome and coins.
#include "support/GameProcess.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using nlohmann::json;

// The last `state` answer of a run.
json FinalState(const testsupport::GameRun& run) {
    for (auto it = run.Answers.rbegin(); it != run.Answers.rend(); ++it)
        if (it->contains("scene")) return *it;
    return json::object();
}

TEST(RecordedLevelTest, ALevelPlayedToItsResultReplaysFromItsFileToTheSameEnd) {
    testsupport::TempDir work;
    for (const char* data : {"live", "replayed"})
        testsupport::RunGame(work / data, "setpref CurrentLevelIndex int 2\nquit\n");
    const std::string file = (work / "level2.replay").string();
    const testsupport::GameRun live = testsupport::RunGame(
        work / "live",
        "waitfor window TapView 10\nclick TapView/BG\nwaitfor flag GameToStart true 5\nwait 1.5\n"
        "tapnode Gears/Door_24/DoorNode\nwait 0.4\ntapnode Gears/Door_24/DoorNode\n"
        "waitfor flag GameToResult true 150\nwait 6\nstate\nquit\n",
        {"--seed", "5", "--record", file});
    ASSERT_EQ(live.ExitCode, 0) << live.Log;
    const json end = FinalState(live);
    ASSERT_EQ(end.value("GameToResult", false), true) << end.dump();
    const auto windows = end["windows"].dump();
    EXPECT_TRUE(windows.find("SuccessView") != std::string::npos || windows.find("FailedView") != std::string::npos)
        << windows;

    // The same commands that only run frames: every pointer event comes from the file.
    const testsupport::GameRun replayed = testsupport::RunGame(
        work / "replayed",
        "waitfor window TapView 10\nframes 2\nwaitfor flag GameToStart true 5\nwait 1.5\n"
        "frames 2\nwait 0.4\nframes 2\nwaitfor flag GameToResult true 150\nwait 6\nstate\nquit\n",
        {"--replay", file});
    ASSERT_EQ(replayed.ExitCode, 0) << replayed.Log;
    const json again = FinalState(replayed);
    for (const char* member : {"frame", "player", "npc", "CurrentLevelAddCoinCount", "windows", "GameToExtend"})
        EXPECT_EQ(again[member], end[member]) << member;
}

}  // namespace
