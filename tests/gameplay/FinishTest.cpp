// The finish: the win rule, both final walks, the extension run with its pose, props and dialog, the glass
// mark, and the result timelines opening the result screens.
#include "PlayFixture.h"

#include "platform/anim/PlayableDirector.h"

#include <tuple>

namespace playtest {
namespace {
using platform::Node;
using platform::Vector3;

// The two lines of one dialog. An empty text means that the figure says nothing.
struct Dialog {
    std::string Girl, Boy;
};

// Places both couples a step before the finish line, runs until the result is decided, and
// measures everything that follows from that moment in game time. Screens, HUD calls and dialogs
// are recorded as they happen, and the tests compare the records with the expected order and
// times.
class FinishTest : public PlayFixture {
protected:
    // A level of the given index with the couples just before the finish line and the result timelines.
    void BuildAt(int levelIndex) {
        // The index is set before the level is built, because the level number decides which
        // result action the finish plays.
        PlayerData::SetCurrentLevelIndex(levelIndex);
        BuildLevel();
        // The game screen is opened by hand, which is why it comes first in each list of opened
        // screens.
        UIManager::OpenWindow("GameView");
        // Both couples stand 0.05 units before the line, so the finish is reached almost at once
        // and at equal distance.
        player->GetNode()->SetPosition(Vector3(-1.5f, 0, FinishZ - 0.05f));
        npc->GetNode()->SetPosition(Vector3(1.5f, 0, FinishZ - 0.05f));
        EventListenerManager::RegisterEventListener<Vector3, Vector3, std::string, std::string>(
            this, ConstantDefine::SHOW_DIALOG,
            [this](Vector3, Vector3, std::string girl, std::string boy) { dialogs.push_back({girl, boy}); });
    }
    void TearDown() override {
        // The callback captures the fixture, so it is removed before the base class takes the
        // level down.
        EventListenerManager::UnregisterEventListener(this, ConstantDefine::SHOW_DIALOG);
        PlayFixture::TearDown();
    }
    // Runs frames until the finish is decided; the game time of that frame.
    double RunToFinish() {
        StartGame();
        // Sixty frames are one second of game time. The limit turns a finish that is never reached
        // into a failed check instead of an endless loop.
        for (int i = 0; i < 60 && !GameLogic::GameToResult; ++i) Frames(1);
        EXPECT_TRUE(GameLogic::GameToResult);
        return platform::Time::GameTime();
    }
    double OpenedAt(const std::string& name) const {
        for (const Opening& opening : gOpenings)
            if (opening.Name == name) return opening.At;
        // A screen that never opened reports -1, which lies far from the times the tests expect
        // and so fails them.
        return -1;
    }
    static bool Near(const Node* node, const char* place) {
        return Vector3::Distance(node->Position(), platform::SceneManager::Find(place)->Position()) < 1e-3f;
    }
    std::vector<Dialog> dialogs;
};

TEST_F(FinishTest, ATieIsAWinBothCouplesWalkToTheirPlacesAndTheSuccessScreenOpensFourSecondsIntoTheExtension) {
    BuildAt(1);
    const double finish = RunToFinish();
    // Neither couple's love was changed, so both still have the starting value and the result is a
    // true tie.
    EXPECT_FLOAT_EQ(player->GetWeight(), npc->GetWeight());
    EXPECT_EQ(gHudCalls, (std::vector<std::string>{"tip win"}));
    Seconds(1.05);
    EXPECT_TRUE(Near(npc->GetNode(), "NpcOverPos"));
    EXPECT_EQ(npc->GetNode()->Parent()->Name(), "NpcOverPos");
    EXPECT_EQ(StateOf(*npc), "ToFail");
    EXPECT_FALSE(GameLogic::GameToExtend);
    // The waits add up: 1.05 + 2.5 = 3.55 s, just after the player's walk of 3.5 s, and the 4.1 s
    // below reach 7.65 s, just after the screen is due at 7.5 s.
    Seconds(2.5);  // 3.55 s after the finish: the player reached the extension start
    EXPECT_TRUE(GameLogic::GameToExtend);
    EXPECT_TRUE(Near(player->GetNode(), "ExtendStartPoint"));
    EXPECT_EQ(StateOf(*player), "ToResult1");
    Seconds(4.1);
    ASSERT_EQ(Opened(), (std::vector<std::string>{"GameView", "SuccessView"}));
    EXPECT_NEAR(OpenedAt("SuccessView") - finish, 3.5 + 4.0, 0.05);
    // Entry 0 is the game screen, so entry 1 is the success screen. The list compared above
    // guarantees that it exists.
    EXPECT_EQ(std::any_cast<Common::LevelEndType>(gOpenings[1].Args.at(0)), Common::LevelEndType::Win);
}

TEST_F(FinishTest, ALossWalksBothCouplesMovesTheCameraAndTheFailedTimelineOpensTheFailureScreen) {
    BuildAt(1);
    // Half a point is enough to lose, and it leaves both couples in the same love index, so the
    // weights themselves must be compared.
    npc->ChangeWeight(0.5f);
    const double finish = RunToFinish();
    EXPECT_EQ(gHudCalls, (std::vector<std::string>{"tip loss"}));
    Seconds(1.05);
    EXPECT_TRUE(Near(npc->GetNode(), "NpcOverPos"));
    EXPECT_TRUE(Near(player->MainCamera.Get(), "OverCameraPos")) << "the camera move lasts 1 s";
    // The camera arrives after 1 s while the player is still on the way, so the two moves have
    // different lengths. The player's place is checked again at 2.05 s.
    EXPECT_FALSE(Near(player->GetNode(), "PlayerOverPos"));
    Seconds(1.0);
    EXPECT_TRUE(Near(player->GetNode(), "PlayerOverPos"));
    Seconds(0.2);
    EXPECT_EQ(Opened(), (std::vector<std::string>{"GameView", "FailedView"}));
    EXPECT_NEAR(OpenedAt("FailedView") - finish, 2.0, 0.05) << "camera 1 s, then the clip at 1 s";
    EXPECT_EQ(StateOf(*npc), "ToWin");
    EXPECT_EQ(gHudCalls.back(), "reset npc progress");
}

TEST_F(FinishTest, AGlassMarkEndsTheExtensionAndOpensTheSuccessScreenTwoSecondsLaterOnce) {
    BuildAt(2);
    RunToFinish();
    // The extension starts 3.5 s after the finish, so this wait ends shortly after its start and
    // well before its own screen opens.
    Seconds(3.6);
    ASSERT_TRUE(GameLogic::GameToExtend);
    Node* mark = MakePickup("GlassMark", player->GetNode()->Position() + Vector3(0, 0.5f, 1));
    WalkInto(*player, *mark);
    // The time is taken after the walk has returned and may lie a little behind the real contact,
    // hence the slightly wider tolerance below.
    const double contact = platform::Time::GameTime();
    EXPECT_FALSE(GameLogic::GameToExtend);
    Seconds(2.1);
    EXPECT_NEAR(OpenedAt("SuccessView") - contact, 2.0, 0.06);
    // This wait runs past the moment at which the extension would have opened the screen by
    // itself, so a second opening would show up in the list.
    Seconds(3);
    EXPECT_EQ(Opened(), (std::vector<std::string>{"GameView", "SuccessView"}));
}

// Result action n → a level of that action, the props it shows and its dialog.
class ResultActionTest : public FinishTest,
                         public ::testing::WithParamInterface<std::tuple<int, int, std::vector<const char*>, Dialog>> {};

TEST_P(ResultActionTest, TheResultActionShowsItsPropsAndDialog) {
    const auto& [n, level, props, dialog] = GetParam();
    BuildAt(level);
    RunToFinish();
    // This is 4.2 s after the finish, about 0.7 s into the extension: late enough for props and
    // dialog, early enough that the success screen is not open yet.
    Seconds(3.6 + 0.6);
    EXPECT_EQ(StateOf(*player), "ToResult" + std::to_string(n));
    const std::pair<const char*, Node*> all[] = {{"Flower", player->ResultFlower.Get()},
                                                 {"Finish_Love", player->ResultStart.Get()},
                                                 {"ManGlass", player->ResultManGlass.Get()},
                                                 {"WomanGlass", player->ResultWomanGlass.Get()},
                                                 {"Ring", player->ResultRing.Get()}};
    // All five props are checked for every action, so a prop that should stay hidden is caught as
    // well as a missing one.
    for (const auto& [name, node] : all) {
        // The name is turned into a string for the comparison, because comparing two character
        // pointers would compare addresses and not text.
        const bool expected = std::find_if(props.begin(), props.end(), [&](const char* p) { return std::string(p) == name; }) != props.end();
        EXPECT_EQ(node->ActiveSelf(), expected) << name;
    }
    // With both texts empty no dialog event may arrive at all. One empty text still means one
    // event, with that side left blank.
    if (dialog.Girl.empty() && dialog.Boy.empty()) {
        EXPECT_TRUE(dialogs.empty());
    } else {
        ASSERT_EQ(dialogs.size(), 1u);
        EXPECT_EQ(dialogs[0].Girl, dialog.Girl);
        EXPECT_EQ(dialogs[0].Boy, dialog.Boy);
    }
}

// Each row gives the action, a level that plays it, the props and the dialog. Action and level
// numbers differ from the third row on, where level 4 plays action 3.
INSTANTIATE_TEST_SUITE_P(
    EveryAction, ResultActionTest,
    ::testing::Values(
        std::tuple{1, 1, std::vector<const char*>{"Flower", "Finish_Love"},
                   Dialog{"", "OH GOD, I GOT A CRASH.\nWILL YOU GO ON A DATE WITH ME?"}},
        std::tuple{2, 2, std::vector<const char*>{"ManGlass", "WomanGlass"},
                   Dialog{"WE MADE IT! CHEERS!", "LET'S HEAD FOR THE NEXT STAGE!"}},
        std::tuple{3, 4, std::vector<const char*>{"Ring"}, Dialog{"", "WE MADE IT , WILL YOU MARRY ME?"}},
        std::tuple{4, 5, std::vector<const char*>{}, Dialog{"A NEW ROMANCE JOURNEY IS WAITING FOR US!", ""}},
        std::tuple{5, 6, std::vector<const char*>{}, Dialog{}}),
    // Named by the action: the default name prints the whole parameter, bytes and all.
    [](const auto& info) { return "Action" + std::to_string(std::get<0>(info.param)); });

}  // namespace
}  // namespace playtest
