// A new player through the driver, on the real level scenes, with the real buttons and the simulated
// network's videos (one second long here).
#include "support/GameProcess.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <string>

using nlohmann::json;

namespace {

// Matches the whole window name against the "windows" array of a state answer, so a partial name
// does not count. Pass only answers of the "state" command: on a const json, operator[] must find
// its key, as it cannot insert a missing one.
bool Has(const json& state, const std::string& window) {
    const json& windows = state["windows"];
    return std::find(windows.begin(), windows.end(), window) != windows.end();
}

// Level 2 is lost when nobody throws (the seed fixes the rival's throws): the countdown retries it
// straight into play, then a skip video counts it as won and "next" leads into level 3 without the
// home screen.
TEST(ScreensEndToEnd, ALostLevelRetriesByItselfAndASkipVideoCountsItAsWon) {
    testsupport::TempDir data;
    // Each script line yields one answer, so an answer's index is its line's position counted from
    // zero; the numbers beside the script mark the ones read below. Adding or removing a line
    // shifts every later index and the expected total of 21.
    testsupport::GameRun run = testsupport::RunGame(data.Path(),
                                                    "setpref CurrentLevelIndex int 2\n"
                                                    "set ads.video 1\n"
                                                    "waitfor window TapView 15\n"
                                                    "state\n"  // 3
                                                    "click TapView/BG\n"
                                                    "waitfor window FailedView 120\n"
                                                    "state\n"  // 6
                                                    "wait 12\n"
                                                    "state\n"  // 8
                                                    "waitfor window FailedView 120\n"
                                                    "prefs\n"  // 10
                                                    "wait 0.4\n"
                                                    "click FailedView/SkipBtn\n"
                                                    "wait 1.5\n"
                                                    "click AdOverlay/Rewarded/Close\n"
                                                    "wait 1.5\n"
                                                    "state\n"  // 16
                                                    "prefs\n"  // 17
                                                    "click SuccessView/NextBtnParent/NextBtn\n"
                                                    "waitfor window GameView 10\n"
                                                    "state\n",  // 20
                                                    {"--seed", "1"});
    // Stops here when the run ended early, because the checks below index up to answer 20. The
    // process log goes into the message, as it tells where the script broke off.
    ASSERT_EQ(run.Answers.size(), 21u) << run.Log;
    for (const json& answer : run.Answers)
        EXPECT_EQ(answer["ok"], true) << answer.dump();
    const json& home = run.Answers[3];
    EXPECT_EQ(home["level"], 2);
    EXPECT_TRUE(Has(home, "TapView") && Has(home, "CoinView")) << home.dump();

    EXPECT_TRUE(Has(run.Answers[6], "FailedView")) << run.Answers[6].dump();
    // The 12 second wait outlasts the ten second countdown with nothing clicked. FailedView gone
    // and TapView absent together mean that the level restarted by itself and went straight into
    // play, still at level 2.
    const json& retried = run.Answers[8];
    EXPECT_FALSE(Has(retried, "FailedView"));
    EXPECT_FALSE(Has(retried, "TapView"));
    EXPECT_TRUE(Has(retried, "GameView")) << retried.dump();
    EXPECT_EQ(retried["level"], 2);

    // Read on the second loss, just before the skip, so that the later difference holds only what
    // the win paid. The fallback of 0 covers a balance that has not been stored yet.
    const int coinsBefore = run.Answers[10]["prefs"].value("CoinCount", 0);
    const json& won = run.Answers[16];
    ASSERT_TRUE(Has(won, "SuccessView")) << won.dump();
    // The level is already 3 while SuccessView is still open: the win itself advances it, not the
    // later click on "next".
    EXPECT_EQ(won["level"], 3);
    EXPECT_EQ(won["timeScale"], 1.0);
    const int levelCoins = won["CurrentLevelAddCoinCount"];
    EXPECT_GT(levelCoins, 0);
    const json& prefs = run.Answers[17]["prefs"];
    // The balance must grow by exactly the amount the state reported for the level, so a win
    // credited twice or not at all fails here.
    EXPECT_EQ(prefs["CoinCount"], coinsBefore + levelCoins);
    EXPECT_EQ(prefs["CurrentLevelIndex"], 3);
    EXPECT_EQ(prefs["CurrentSkinProgress"], 25);  // level 2's share of the skin bar

    const json& next = run.Answers[20];
    EXPECT_EQ(next["level"], 3);
    EXPECT_FALSE(Has(next, "TapView")) << next.dump();
}

// The tutorial: the overlay opens over level 1 at the aiming step and leaves once the throw has hit.
TEST(ScreensEndToEnd, TheGuideOverlayPointsAtTheTargetUntilTheThrow) {
    testsupport::TempDir data;
    // No CurrentLevelIndex is set, unlike in the test above, so the run begins where a new player
    // does. The tap goes to the gear itself, not to the overlay's arrow.
    testsupport::GameRun run = testsupport::RunGame(data.Path(),
                                                    "waitfor window TapView 15\n"
                                                    "click TapView/BG\n"
                                                    "waitfor window GuideView 30\n"
                                                    "node UiRoot/GuideView/ArrowNode\n"  // 3
                                                    "tapnode Gears/Door_24/Gear\n"
                                                    "waitfor nowindow GuideView 5\n"  // 5
                                                    "state\n",                        // 6
                                                    {"--seed", "1"});
    ASSERT_EQ(run.Answers.size(), 7u) << run.Log;
    // Answers 2 and 5 belong to the two waitfor lines: first the overlay has to appear, then it
    // has to go within five seconds of the tap.
    EXPECT_EQ(run.Answers[2]["held"], true) << run.Log;
    EXPECT_EQ(run.Answers[3]["activeInHierarchy"], true);
    EXPECT_EQ(run.Answers[5]["held"], true);
    EXPECT_TRUE(Has(run.Answers[6], "GameView"));
}

}  // namespace
