// A special level: the couples are weighed, not loved; weight buffs skip rope or eat popcorn; the heavier
// couple wins and a tie goes to the player; the throw starts from the hand.
#include "PlayFixture.h"

#include "gameplay/buff/ChangeWeight.h"
#include "gameplay/figure/BodyChangeHelper.h"
#include "gameplay/pickup/ImmediatelyChangeWeight.h"
#include "platform/render/SkinnedMeshRenderer.h"

namespace playtest {
namespace {
using platform::Node;
using platform::Vector3;

class SpecialLevelTest : public PlayFixture {
protected:
    void SetUp() override {
        PlayFixture::SetUp();
        // The flag and the level index are in place before BuildLevel creates the couples, so they
        // are built under special-level conditions.
        GameLogic::IsSpecialLevel = true;
        PlayerData::SetCurrentLevelIndex(3);
        BuildLevel();
        // This puts "GameView" first in gOpenings, which is why the list of opened windows in the
        // tie test begins with it.
        UIManager::OpenWindow("GameView");
    }
    static float BlendShape(const CharacterBaseController& couple) {
        return couple.BodyChangeController->ChangeSkinList[0]->GetBlendShapeWeight(0);
    }
};

TEST_F(SpecialLevelTest, FoodChangesTheBodyWeightAndTheRefreshCarriesIt) {
    // With no forward speed, the couple is moved along the track only by WalkInto.
    GameLogic::MoveSpeed = 0;
    StartGame();
    Frames(1);
    EXPECT_TRUE(player->HandBag->ActiveSelf()) << "the bag is in hand once walking";
    std::vector<float> refreshed;
    // The callback captures a local vector by reference, so it has to be unregistered with the
    // same key before the test returns.
    EventListenerManager::RegisterEventListener<ControllerType, float>(
        this, ConstantDefine::REFRESH_LOVE, [&](ControllerType, float weight) { refreshed.push_back(weight); });
    Node* burger = MakePickup("Food", Vector3(0, 0.5f, 10));
    burger->AddComponent<ImmediatelyChangeWeight>()->ChangeWeightNumber = 25;
    WalkInto(*player, *burger);
    // The starting weight is 40, so 25 more gives 65. The blend shape takes the same number as the
    // weight, and one pickup sends exactly one refresh.
    EXPECT_FLOAT_EQ(player->GetWeight(), 65);
    EXPECT_FLOAT_EQ(BlendShape(*player), 65);
    EXPECT_EQ(refreshed, (std::vector<float>{65}));
    EventListenerManager::UnregisterEventListener(this, ConstantDefine::REFRESH_LOVE);

    // Over 1.1 s a tick every 0.25 s falls at 0.25, 0.5, 0.75 and 1.0, and the fifth would come
    // too late at 1.25. Four ticks of 5 lift the NPC from 40 to 60.
    npc->AddBuff(std::make_unique<ChangeWeight>(*npc, 1.1f, 0.25f, 5.0f));
    Frames(1);
    EXPECT_EQ(StateOf(*npc), "ToJumpRope");
    EXPECT_TRUE(npc->RopeNode->ActiveSelf());
    EXPECT_FALSE(npc->PopcornNode->ActiveSelf());
    Seconds(1.2);
    EXPECT_FALSE(npc->RopeNode->ActiveSelf());
    EXPECT_EQ(StateOf(*npc), "RestoreWalk");
    EXPECT_FLOAT_EQ(npc->GetWeight(), 60) << "four ticks of 5";
}

TEST_F(SpecialLevelTest, TheHeavierCoupleWinsATieGoesToThePlayerAndBothWalkForThreeAndAHalfSeconds) {
    for (float npcExtra : {0.0f, 0.5f}) {
        SCOPED_TRACE(npcExtra);
        // Each pass needs an untouched level, so the one already set up is torn down and rebuilt.
        // Nothing taken from the old scene may be used after this, and the last level is left for
        // the framework's own TearDown.
        TearDown();
        SetUp();
        // Adding 0 keeps the tie, while half a unit is enough to make the NPC couple the heavier
        // one.
        npc->ChangeWeight(npcExtra);
        // At the fixture's Speed of 6 a frame covers 0.1, so the player starts half a frame's walk
        // short of the line and crosses it within the two frames below.
        player->GetNode()->SetPosition(Vector3(-1.5f, 0, FinishZ - 0.05f));
        StartGame();
        Frames(2);
        ASSERT_TRUE(GameLogic::GameToResult);
        EXPECT_EQ(gHudCalls, (std::vector<std::string>{npcExtra > 0 ? "tip loss" : "tip win"}));
        EXPECT_FALSE(player->HandBag->ActiveSelf());
        EXPECT_FALSE(npc->HandBag->ActiveSelf());
        // Slightly more than the 3.5 s walk, so the couple must already stand on its result place.
        // The result window is checked only after another half second.
        Seconds(3.6);
        EXPECT_LT(Vector3::Distance(player->GetNode()->Position(), platform::SceneManager::Find("PlayerOverPos")->Position()), 1e-3f);
        Seconds(0.5);
        EXPECT_EQ(Opened(), (std::vector<std::string>{"GameView", npcExtra > 0 ? "FailedView" : "SuccessView"}));
        EXPECT_EQ(platform::SceneManager::Find(npcExtra > 0 ? "Npc" : "Player")->Find("Model")->GetComponent<platform::Animator>()->GetCurrentStateName(0), "winIdle");
    }
}

}  // namespace
}  // namespace playtest
