// The NPC's target search, its shield rule, its hit pattern and its rhythm of throws.
#include "PlayFixture.h"

#include "gameplay/bag/BagController.h"
#include "gears/NoncentralBaseController.h"

namespace playtest {
namespace {
using platform::Node;
using platform::Vector3;

// One row of the targeting table. Rows are filled by position, so the member order matters, and
// the flags default to false so that a row spells out only what differs. Targeted is the expected
// result, not an input to the gear.
struct GearSpec {
    const char* Name;
    GearType Type;
    MarkStand Stand;
    MarkState State;
    float Ahead;  // z ahead of the NPC
    bool NpcIgnore = false;
    bool ForceHit = false;
    bool Targeted = false;
};

class NpcTest : public PlayFixture {
protected:
    // The speed is cleared after the base SetUp, which sets it to the normal walking speed. With
    // both couples held at z 0, a gear's Ahead value is also its world z.
    void SetUp() override {
        PlayFixture::SetUp();
        BuildLevel();
        GameLogic::MoveSpeed = 0;
    }
    // A gear on the lane of its side (player x -1.5, middle 0, NPC +1.5) with its hit collider.
    static NoncentralBaseController* MakeGear(const GearSpec& spec) {
        const float x = spec.Stand == MarkStand::Player ? -1.5f : spec.Stand == MarkStand::Npc ? 1.5f : 0.0f;
        // The gear hangs under a root of its own, so removing a gear means destroying its parent.
        Node* root = Node::Create(std::string(spec.Name) + "Root");
        root->SetPosition(Vector3(x, 0, spec.Ahead));
        Node* node = Node::Create(spec.Name, root);
        node->SetLocalPosition(Vector3(0, 1, 0));
        node->SetLayer(9);
        node->AddComponent<platform::BoxCollider>()->SetSize(Vector3(1, 1, 0.3f));
        auto* gear = node->AddComponent<NoncentralBaseController>();
        gear->GearType = spec.Type;
        gear->Stand = spec.Stand;
        gear->State = spec.State;
        gear->NpcIgnore = spec.NpcIgnore;
        gear->ForceHit = spec.ForceHit;
        return gear;
    }
    // Lists the gravity flag of the bags in the scene. The tests compare it with the order of the
    // throws, so they rely on the tag search returning bags in the order they were created.
    static std::vector<bool> GravityOfBags() {
        std::vector<bool> gravity;
        for (Node* bag : platform::SceneManager::FindGameObjectsWithTag("Bag"))
            gravity.push_back(bag->GetComponent<platform::Rigidbody>()->UseGravity());
        return gravity;
    }
};

TEST_F(NpcTest, TheNpcSpoilsThePlayersHelpRepairsItsOwnHarmAndKeepsToItsReach) {
    // The rows pin these rules. A plain door is taken at 10 but refused at 4.3, -3 and 23, while a
    // forced gear is taken even at 2. Glass boxes and item balloons turn the meaning of State
    // around: the player's harmful box and the NPC's helpful balloon are targets. Reward and valve
    // gears are refused, the valve even with ForceHit set.
    const GearSpec cases[] = {
        {"PlayerDoorHelping", GearType::Door, MarkStand::Player, MarkState::Beneficial, 10, false, false, true},
        {"PlayerDoorHurting", GearType::Door, MarkStand::Player, MarkState::Harmful, 10},
        {"PlayerDoorTooNear", GearType::Door, MarkStand::Player, MarkState::Beneficial, 4.3f},
        {"PlayerDoorBehind", GearType::Door, MarkStand::Player, MarkState::Beneficial, -3},
        {"PlayerDoorOutOfReach", GearType::Door, MarkStand::Player, MarkState::Beneficial, 23},
        {"NpcDoorHurting", GearType::Door, MarkStand::Npc, MarkState::Harmful, 10, false, false, true},
        {"NpcDoorHelping", GearType::Door, MarkStand::Npc, MarkState::Beneficial, 10},
        {"NpcDoorHelpingForced", GearType::Door, MarkStand::Npc, MarkState::Beneficial, 10, false, true, true},
        {"ForcedNearAnySide", GearType::Dryer, MarkStand::Neutrality, MarkState::Harmful, 2, false, true, true},
        {"PlayerBoxOfHarm", GearType::GlassBox, MarkStand::Player, MarkState::Harmful, 10, false, false, true},
        {"PlayerBoxOfHelp", GearType::GlassBox, MarkStand::Player, MarkState::Beneficial, 10},
        {"NpcBalloonOfHelp", GearType::ItemBalloon, MarkStand::Npc, MarkState::Beneficial, 10, false, false, true},
        {"IgnoredDoor", GearType::Door, MarkStand::Player, MarkState::Beneficial, 10, true},
        {"RewardGear", GearType::Reward, MarkStand::Player, MarkState::Beneficial, 10},
        {"ValveGear", GearType::Valve, MarkStand::Player, MarkState::Beneficial, 10, false, true},
        {"MiddleGear", GearType::Group, MarkStand::Neutrality, MarkState::Beneficial, 10},
        {"ExchangeHelping", GearType::Exchange, MarkStand::Neutrality, MarkState::Beneficial, 10, false, false, true},
        {"ExchangeHurting", GearType::Exchange, MarkStand::Neutrality, MarkState::Harmful, 10},
        {"ExchangeTooNear", GearType::Exchange, MarkStand::Neutrality, MarkState::Beneficial, 4},
    };
    for (const GearSpec& spec : cases) {
        SCOPED_TRACE(spec.Name);
        NoncentralBaseController* gear = MakeGear(spec);
        Vector3 target;
        EXPECT_EQ(npc->FindTarget(target), spec.Targeted);
        if (spec.Targeted) {
            EXPECT_EQ(target, gear->GetNode()->Position());
        }
        // No frame runs between two rows, so the gear has to go at once or the next search would
        // find it too.
        platform::SceneManager::DestroyImmediate(gear->GetNode()->Parent());
    }
}

TEST_F(NpcTest, AStandingGlassWallShieldsThePlayersGearAndTheNpcTurnsToItsOwnSide) {
    MakeGear({"PlayerDoor", GearType::Door, MarkStand::Player, MarkState::Beneficial, 10});
    // The NPC's own gear is further away, at 14 against 10, so it is chosen only when the nearer
    // one is ruled out.
    NoncentralBaseController* own = MakeGear({"NpcDoor", GearType::Door, MarkStand::Npc, MarkState::Harmful, 14});
    Vector3 target;
    ASSERT_TRUE(npc->FindTarget(target));
    EXPECT_EQ(target.x, -1.5f) << "without the wall the nearer player-side gear wins";

    Node* wall = Node::Create("GlassWall");
    wall->SetLayer(11);
    // The straight line from the NPC at x 1.5, z 0 to the player's door at x -1.5, z 10 crosses z
    // 6 at x -0.3, inside the wall's span of -0.75 to 0.75. The line to the NPC's own door stays
    // at x 1.5 and clears the wall.
    wall->SetPosition(Vector3(0, 1, 6));
    wall->AddComponent<platform::BoxCollider>()->SetSize(Vector3(1.5f, 3, 0.2f));
    ASSERT_TRUE(npc->FindTarget(target));
    EXPECT_EQ(target, own->GetNode()->Position());
}

TEST_F(NpcTest, EveryFourthCountedThrowMissesWithGravityAndBuffThrowsAreNotCounted) {
    // Throws four and eight get gravity and the counter is back at 0 after the eighth. The ninth
    // is a buff throw: it has gravity as well but leaves the counter at 0.
    for (int i = 0; i < 8; ++i) npc->ShootBall(Vector3(1.5f, 1, 10), false);
    npc->ShootBall(Vector3(1.5f, 1, 10), true);
    EXPECT_EQ(GravityOfBags(), (std::vector<bool>{false, false, false, true, false, false, false, true, true}));
    EXPECT_EQ(npc->CurrentShootCount, 0);
}

TEST_F(NpcTest, TheFirstThrowComesAfterTheCooldownAndTheFirstSearchAndThenOneAndAHalfSecondsApart) {
    MakeGear({"PlayerDoor", GearType::Door, MarkStand::Player, MarkState::Beneficial, 12});
    StartGame();
    // The checks bracket each throw: none at 1.45 s and one at 1.55 s, then still one at 2.95 s
    // and two at 3.1 s. The gear stays in reach throughout because nobody walks.
    Seconds(1.45);
    EXPECT_TRUE(GravityOfBags().empty());
    Seconds(0.1);
    EXPECT_EQ(GravityOfBags().size(), 1u);
    Seconds(1.4);
    EXPECT_EQ(GravityOfBags().size(), 1u);
    Seconds(0.15);
    EXPECT_EQ(GravityOfBags().size(), 2u);
    EXPECT_EQ(platform::SceneManager::FindGameObjectsWithTag("Bag")[0]->GetComponent<BagController>()->GetOwnerType(),
              ControllerType::Npc);
}

}  // namespace
}  // namespace playtest
