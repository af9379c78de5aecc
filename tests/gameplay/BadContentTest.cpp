// Content that lacks what the couples look up is named in the log and the level keeps running.
#include "PlayFixture.h"

#include "gameplay/pickup/ImmediatelyChangeWeight.h"
#include "platform/log/Log.h"

namespace playtest {
namespace {
using platform::LogCapture;
using platform::LogLevel;
using platform::Node;
using platform::Vector3;

class BadContentTest : public PlayFixture {};

TEST_F(BadContentTest, ACoupleWithoutItsChildrenAndALevelWithoutAFinishAreNamedAndKeepRunning) {
    // The capture has to exist before the level and the characters are made, because their errors
    // are logged before the game starts.
    LogCapture log;
    BuildLevel();
    // Destroyed at once rather than at the end of a frame, so the lookups that follow already find
    // no finish.
    platform::SceneManager::DestroyImmediate(platform::SceneManager::Find("DestinationPos"));
    // The rival gets a body and a collider, enough to move and touch pickups, but none of the
    // child nodes its controller looks up.
    Node* bare = Node::Create("Rival");
    bare->AddComponent<platform::Rigidbody>()->SetIsKinematic(true);
    bare->AddComponent<platform::BoxCollider>();
    auto* rival = bare->AddComponent<NpcController>();
    Node* lateStarter = Node::Create("Stranger");
    auto* stranger = lateStarter->AddComponent<PlayerController>();
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Character Rival: missing child \"Model\""));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Character Rival: missing child \"ProgressNode\""));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "no scene object \"DestinationPos\""));

    StartGame();
    Node* food = MakePickup("Food", Vector3(0, 0.5f, 5));
    food->AddComponent<ImmediatelyChangeWeight>()->ChangeWeightNumber = 5;
    // Neither the food worth 5 nor the direct change of 3 may alter the weight, which is still 0
    // at the end.
    WalkInto(*rival, *food);
    rival->ChangeWeight(3);
    stranger->ShootBall(Vector3(0, 0, 10));
    Seconds(2);
    EXPECT_FLOAT_EQ(rival->GetWeight(), 0) << "without a figure there is no value, and no crash";
    // The food was met at z 5, so a greater z shows the rival went on after the pickup.
    EXPECT_GT(bare->Position().z, 5) << "it still walks";
    EXPECT_GT(player->GetNode()->Position().z, 10);
    EXPECT_FALSE(GameLogic::GameToResult) << "no finish line, no finish";
}

}  // namespace
}  // namespace playtest
