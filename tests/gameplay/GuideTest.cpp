// The first level's tutorial: the couples stop at the start node, the overlay points at the target, a hit
// on a gear ends it and everyone walks on 1.5 s later; a level where it is off never stops.
#include "PlayFixture.h"

#include "gameplay/PlayStateReport.h"

namespace playtest {
namespace {
using platform::Node;
using platform::Vector3;

class GuideTest : public PlayFixture {
protected:
    // The guide is built after BuildLevel because it takes the player and npc pointers that
    // BuildLevel fills. The level index is set before anything is built, and one frame runs before
    // START_GAME so the new component gets its first update.
    void SetUpGuide(int levelIndex) {
        PlayerData::SetCurrentLevelIndex(levelIndex);
        BuildLevel();
        Node* start = Node::Create("GuideStart");
        start->SetPosition(Vector3(0, 0, 3));
        target = Node::Create("GuideTarget");
        target->SetLayer(17);
        // Target and wall mirror each other at x -1.5 and 1.5 with the same height, depth and
        // size, so the layer, 17 against 10, is the difference that matters when they are tapped.
        target->SetPosition(Vector3(-1.5f, 1.5f, 12));
        target->AddComponent<platform::BoxCollider>()->SetSize(Vector3(1.5f, 1.5f, 0.3f));
        wall = Node::Create("Wall");
        wall->SetLayer(10);
        wall->SetPosition(Vector3(1.5f, 1.5f, 12));
        wall->AddComponent<platform::BoxCollider>()->SetSize(Vector3(1.5f, 1.5f, 0.3f));
        auto* guide = Node::Create("Guide")->AddComponent<GuideController>();
        guide->Player = player;
        guide->Npc = npc;
        guide->StartNode = start;
        guide->TargetNode = target;
        Frames(1);
        StartGame();
    }
    Node* target = nullptr;
    Node* wall = nullptr;
};

TEST_F(GuideTest, TheCouplesWaitForAHitOnAGearAndWalkOnAfterTheGuideCloses) {
    SetUpGuide(1);
    Seconds(0.6);  // 3.6 units: past the start node
    EXPECT_EQ(GuideController::CurrentStep, GuideController::GuideStep::WaitAim);
    EXPECT_EQ(StateOf(*player), "ToIdle");
    EXPECT_EQ(StateOf(*npc), "ToIdle");
    ASSERT_EQ(Opened(), (std::vector<std::string>{"GuideView"}));
    // any_cast by value throws on a type mismatch, so these two lines also pin the exact argument
    // types the window is opened with.
    EXPECT_EQ(std::any_cast<platform::Handle<Node>>(gOpenings[0].Args.at(0)).Get(), target);
    EXPECT_EQ(std::any_cast<int>(gOpenings[0].Args.at(1)), 2);
    const float standing = player->GetNode()->Position().z;
    Seconds(1);
    EXPECT_FLOAT_EQ(player->GetNode()->Position().z, standing) << "both couples stand while the guide waits";

    TapWorld(wall->Position());
    Seconds(0.5);
    EXPECT_EQ(GuideController::CurrentStep, GuideController::GuideStep::WaitAim) << "a wall is not a gear";
    TapWorld(target->Position());
    EXPECT_EQ(GuideController::CurrentStep, GuideController::GuideStep::Finished);
    platform::OrderedJson state;
    PlayStateReport::Fill(state);
    // The report gives the step as a number. The guide still counts as running here although its
    // step is Finished, because the couples have yet to walk on.
    EXPECT_EQ(state["guideStep"], 3);
    EXPECT_EQ(state["guideRunning"], true);
    Frames(1);
    EXPECT_EQ(UIManager::GetWindow("GuideView"), nullptr) << "the overlay closed";
    Seconds(1.55);
    EXPECT_FALSE(GuideController::RunningGuide);
    EXPECT_EQ(StateOf(*player), "To5");
    Seconds(0.5);
    // At 6 units a second, half a second covers 3 units, so 2.5 leaves room for frame rounding.
    EXPECT_GT(player->GetNode()->Position().z, standing + 2.5f);
    PlayStateReport::Fill(state);
    EXPECT_EQ(state["bagsInFlight"], 2);
    EXPECT_NEAR(state["finishZ"].get<float>(), FinishZ, 1e-4);
    EXPECT_EQ(state["player"]["loveIndex"], 4);
}

TEST_F(GuideTest, OnLevelIndexThreeTheGuideNeverStarts) {
    SetUpGuide(3);
    Seconds(1);
    EXPECT_FALSE(GuideController::RunningGuide);
    // A full second of walking gives about 6 units, while a couple held by the guide would stand
    // just past z 3.
    EXPECT_GT(player->GetNode()->Position().z, 5.5f);
    EXPECT_TRUE(Opened().empty());
}

}  // namespace
}  // namespace playtest
