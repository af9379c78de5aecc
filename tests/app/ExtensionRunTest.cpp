// The run after a won finish, in the shipped content: the couple rides on from the extension's start
// through the multiplier gates to the glass mark, whose contact ends the run and opens the success screen.
#include "support/GameProcess.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

namespace {

TEST(ExtensionRunTest, AWonCoupleRidesThroughTheGatesToTheGlassMarkWhichOpensTheSuccessScreen) {
    testsupport::TempDir data;
    testsupport::RunGame(data.Path(), "setpref CurrentLevelIndex int 6\nquit\n");
    // A heaven/hell level keeps the player's love full, so it is won without a tap.
    const testsupport::GameRun run = testsupport::RunGame(
        data.Path(),
        "waitfor window TapView 10\nclick TapView/BG\nwaitfor window ChangeSceneView 5\n"
        "click ChangeSceneView/Node/Btns/SureBtn\nwaitfor flag GameToStart true 5\n"
        "waitfor flag GameToExtend true 150\nnode ExtendStartPoint\nnode Extension/Gates/Multiple_x5/Zone\n"
        "waitfor flag GameToExtend false 6\nstate\nnode Extension/Gates/Multiple_x2/Zone\n"
        "waitfor window SuccessView 2.5\nquit\n");
    ASSERT_EQ(run.ExitCode, 0) << run.Log;
    ASSERT_EQ(run.Answers.size(), 13u) << run.Log;
    ASSERT_EQ(run.Answers[5]["held"], true) << "the level was won";
    const float start = run.Answers[6]["position"][2], lastGate = run.Answers[7]["position"][2];
    EXPECT_EQ(run.Answers[8]["held"], true) << "the couple reached the glass mark before the run's time was up";
    EXPECT_GT(run.Answers[9]["player"]["z"].get<float>(), lastGate) << "from " << start;
    EXPECT_EQ(run.Answers[10]["ok"], false) << "the couple rode through the gates and consumed their zones";
    EXPECT_EQ(run.Answers[11]["held"], true) << "the glass mark opens the success screen 2 s after the contact";
}

}  // namespace
