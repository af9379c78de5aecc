/*
 * Boots the game as a separate process on a fresh temporary data directory and checks its answers,
 * which come back as JSON, one per script command and in command order. The script asks for the
 * state at three moments of the start-up and then for the stored preferences. A second process on
 * the same directory has to report an identical store, so that directory is what links the two
 * runs.
 */
#include "support/GameProcess.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using nlohmann::json;
using testsupport::GameRun;
using testsupport::RunGame;
using testsupport::TempDir;

namespace {

// Compared with the stored value as text, so the order of the members and the absence of spaces
// count.
constexpr const char* kFreshSkin =
    R"({"OwnSkinList":[7,14],"CurrentBoySkinIndex":7,"CurrentGirlSkinIndex":14})";
constexpr const char* kFreshPet = R"({"OwnPetList":[],"CurrentPetIndex":0})";

// A new player: the loading bar, then level 1's scene behind the fade, then its home screen with the coin
// counter; the store holds the fresh records, and a second run keeps them.
TEST(FreshPlayer, LoadingBarLeadsToTheFirstLevelAndTheStoreKeepsTheFreshRecords) {
    TempDir data;
    GameRun first = RunGame(data.Path(),
                            "state\n"
                            "waitfor scene LevelNew_Stage_92_1 6\n"
                            "state\n"
                            "waitfor nowindow FadeView 2\n"
                            "state\n"
                            "prefs\n");
    // Six commands give six answers; stopping here on a shortfall keeps the indexes below within
    // the vector.
    ASSERT_EQ(first.Answers.size(), 6u) << first.Log;
    EXPECT_EQ(first.ExitCode, 0) << first.Log;
    const json& boot = first.Answers[0];
    EXPECT_EQ(boot["scene"], "Launch");
    EXPECT_EQ(boot["windows"], json::array({"LoadingView"}));
    EXPECT_EQ(boot["level"], 1);
    EXPECT_EQ(first.Answers[1]["held"], true);
    const json& loaded = first.Answers[2];
    EXPECT_GE(loaded["time"].get<double>(), 4.0);
    EXPECT_LE(loaded["time"].get<double>(), 4.1);
    EXPECT_EQ(loaded["windows"], json::array({"FadeView"}));
    EXPECT_EQ(first.Answers[3]["held"], true);
    const json& home = first.Answers[4];
    EXPECT_EQ(home["GameToStart"], false);
    EXPECT_EQ(home["GameToResult"], false);
    EXPECT_EQ(home["IsSpecialLevel"], false);
    EXPECT_EQ(home["ShowStartView"], true);
    EXPECT_EQ(home["windows"], json::array({"CoinView", "TapView"}));

    const json& prefs = first.Answers[5]["prefs"];
    EXPECT_EQ(prefs["SkinInfoJson"], kFreshSkin);
    EXPECT_EQ(prefs["PetInfoJson"], kFreshPet);
    EXPECT_EQ(prefs["First_Run"], 1);

    // Answer 0 belongs to the frames command, so the store is answer 1.
    GameRun second = RunGame(data.Path(), "frames 2\nprefs\n");
    ASSERT_EQ(second.Answers.size(), 2u) << second.Log;
    EXPECT_EQ(second.Answers[1]["prefs"], prefs);
}

}  // namespace
