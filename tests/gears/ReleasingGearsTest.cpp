/*
 * Throws bags at gears that break or let food go when hit, and checks the scenery choice that
 * empties glass boxes. A typical test places a gear through the fixture, throws a bag, advances
 * simulated time and then reads the gear's public fields and the scene. Some hits destroy nodes,
 * so whatever must be read afterwards is copied or held in a Handle before the throw. SceneryTest
 * builds the scene that the choice acts on, and its Choose method both sends the event and makes
 * the checks.
 */
#include "GearFixture.h"

#include "core/define/ConstantDefine.h"
#include "core/event/EventListenerManager.h"
#include "gameplay/bag/BagController.h"
#include "gears/BackgroundChangeController.h"
#include "gears/BalloonItemController.h"
#include "gears/DryerController.h"
#include "gears/GlassBoxController.h"
#include "gears/ValveController.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/Node.h"
#include "platform/scene/SceneManager.h"

#include <string>
#include <vector>

using namespace platform;
using gearstest::GearTest;

namespace {

// The path is relative to root and must name an existing node, because the result of Find is used
// without a check.
template <class Gear>
Gear* GearOf(Node* root, const char* path = "Gear") {
    return root->Find(path)->GetComponent<Gear>();
}

TEST_F(GearTest, ValveTipsItsRailAndPushesItsFoodOutOnceOnly) {
    Node* valve = PlaceShown("Valve", {0, 0, 10});
    auto* gear = GearOf<ValveController>(valve, "Holder/Gear");
    ASSERT_EQ(gear->RigidList.size(), 6u) << "its food appears with it";
    Seconds(0.5f);  // the food settles on the rail

    ThrowAt(valve->Find("Holder/Gear")->Position());
    Seconds(0.2f);
    EXPECT_TRUE(gear->IsHit);
    // Read 0.2 s after the throw, before the tilt is measured, so the colliders must go off early
    // in the rail's turn.
    for (const char* part : {"Rail/Model", "Rail/GameObject"})
        EXPECT_FALSE(valve->Find(part)->GetComponent<Collider>()->Enabled()) << part;
    Seconds(0.3f);
    EXPECT_NEAR(valve->Find("Rail")->LocalEulerAngles().x, 90.0f, 0.5f);
    // These speeds are the baseline for the second throw. They are matched to the bodies by index,
    // so RigidList must keep its order until the end of the test.
    std::vector<float> pushed;
    for (const auto& body : gear->RigidList) {
        EXPECT_GT(body->Velocity().x, 1.0f) << "pushed out sideways";
        pushed.push_back(body->Velocity().x);
    }

    ThrowAt(valve->Find("Holder/Gear")->Position());
    Seconds(0.2f);
    // The bound has one side only: a body may slow down freely, but a new push shows as a gain. A
    // body recorded at 3.0 passes at 3.9 and fails at 4.0.
    for (std::size_t i = 0; i < pushed.size(); ++i)
        EXPECT_LT(gear->RigidList[i]->Velocity().x, pushed[i] + 1.0f) << "a second bag pushes nothing";
    EXPECT_NEAR(valve->Find("Rail")->LocalEulerAngles().x, 90.0f, 0.5f);
}

TEST_F(GearTest, GlassBoxShattersAndItsFoodFallsFree) {
    Node* box = PlaceShown("GlassBox", {0, 0, 10});
    auto* gear = GearOf<GlassBoxController>(box);
    ASSERT_EQ(gear->FoodList.size(), 2u);
    for (const auto& food : gear->FoodList) {
        EXPECT_EQ(food->Layer(), 18);
        EXPECT_FALSE(food->GetComponent<Collider>()->IsTrigger()) << "solid, so it rests in the box";
    }
    // Copied because the gear sits on the node that the hit destroys, so its own FoodList cannot
    // be read afterwards.
    std::vector<Handle<Node>> food = gear->FoodList;

    // A Handle turns false once its node is destroyed, which a raw pointer could not show.
    Handle<Node> boxNode = box->Find("Gear");
    ThrowAt(boxNode->Position());
    Seconds(0.3f);
    EXPECT_FALSE(boxNode) << "the box is gone";
    for (const auto& item : food) {
        ASSERT_TRUE(item) << "its food stays in the level";
        EXPECT_TRUE(item->GetComponent<Rigidbody>()->UseGravity());
        EXPECT_FALSE(item->GetComponent<Rigidbody>()->IsKinematic());
    }
}

// A heaven/hell level: the scenery switch and glass boxes on both sides, one of them not shown yet.
class SceneryTest : public GearTest {
protected:
    void SetUp() override {
        GearTest::SetUp();
        Node* change = Node::Create("ChangeNode");
        // The std::string makes this a comparison of text; two const char pointers would be
        // compared by address.
        for (const char* name : {"Heaven", "Hell", "Normal"})
            Node::Create(name, change)->SetActive(std::string(name) == "Normal");
        Node* marks = Node::Create("PlayerMark");
        // Starts hidden, the opposite of what Choose expects, so that check passes only if the
        // choice really shows it.
        Node::Create("DisplayMarks", marks)->SetActive(false);
        Node::Create("HideMarks", marks);
        // Two roads with the same name, told apart from other nodes by their tag, so hiding just
        // the first one found would fail.
        for (int i = 0; i < 2; ++i)
            Node::Create("Road", nullptr)->SetTag("HideRoad");
        Node::Create("Scenery")->AddComponent<BackgroundChangeController>();
        // Both shown boxes come from the same prefab; only Stand, set to Npc in the second,
        // decides whether the choice empties them.
        playerBox_ = PlaceShown("GlassBox", {2, 0, 10});
        npcBox_ = PlaceShown("GlassBox", {-2, 0, 10},
                             [](Node& root) { GearOf<GlassBoxController>(&root)->Stand = MarkStand::Npc; });
        laterBox_ = Place("GlassBox", {2, 0, 60});
    }
    // Gives one flag per food in list order, so comparing with {false, false} also checks that the
    // box holds exactly two foods.
    static std::vector<bool> FoodShown(Node* box) {
        std::vector<bool> shown;
        for (const auto& food : GearOf<GlassBoxController>(box)->FoodList)
            shown.push_back(food->ActiveSelf());
        return shown;
    }
    // Confirming the choice, as the level starts.
    void Choose(LevelChangeType type) {
        // No frame runs between this and the scenery checks, so the whole swap has to happen
        // inside SendEvent.
        EventListenerManager::SendEvent(ConstantDefine::CHANGE_LEVEL, type);
        EXPECT_EQ(SceneManager::FindByPath("ChangeNode/Heaven")->ActiveSelf(),
                  type == LevelChangeType::Heaven);
        EXPECT_EQ(SceneManager::FindByPath("ChangeNode/Hell")->ActiveSelf(), type == LevelChangeType::Hell);
        EXPECT_FALSE(SceneManager::FindByPath("ChangeNode/Normal")->ActiveSelf());
        EXPECT_TRUE(SceneManager::FindByPath("PlayerMark/DisplayMarks")->ActiveSelf());
        EXPECT_FALSE(SceneManager::FindByPath("PlayerMark/HideMarks")->ActiveSelf());
        for (Node* road : SceneManager::FindGameObjectsWithTag("HideRoad"))
            EXPECT_FALSE(road->ActiveSelf());
        EXPECT_FALSE(SceneManager::Find("Scenery")->GetComponent<BackgroundChangeController>()->Enabled());

        EXPECT_EQ(FoodShown(playerBox_), (std::vector<bool>{false, false}));
        EXPECT_EQ(FoodShown(npcBox_), (std::vector<bool>{true, true}));
        // Moving to z 30 leaves 30 to the box at z 60, and the wait gives it time to appear. This
        // covers a box that was not yet shown when the event was sent.
        player_->SetPosition({0, 0, 30});
        Seconds(1.05f);
        EXPECT_EQ(FoodShown(laterBox_), (std::vector<bool>{false, false}))
            << "a box shown later stays empty too";
    }

    Node* playerBox_ = nullptr;
    Node* npcBox_ = nullptr;
    Node* laterBox_ = nullptr;
};

TEST_F(SceneryTest, HeavenSwapsTheSceneryAndEmptiesOnlyThePlayersGlassBoxes) {
    Choose(LevelChangeType::Heaven);
}
TEST_F(SceneryTest, HellSwapsTheSceneryAndEmptiesOnlyThePlayersGlassBoxes) {
    Choose(LevelChangeType::Hell);
}

TEST_F(SceneryTest, LevelWithoutHeavenAndHellSceneryIgnoresTheChoice) {
    // PlayerMark has to be gone before the new controller is created. The old controller is
    // destroyed too, and the frame lets that finish, so only the new one can react to the event.
    SceneManager::DestroyImmediate(SceneManager::Find("PlayerMark"));
    SceneManager::Destroy(SceneManager::Find("Scenery"));
    Frames(1);
    Node::Create("Scenery2")->AddComponent<BackgroundChangeController>();
    EventListenerManager::SendEvent(ConstantDefine::CHANGE_LEVEL, LevelChangeType::Heaven);
    EXPECT_TRUE(SceneManager::FindByPath("ChangeNode/Normal")->ActiveSelf());
    EXPECT_FALSE(SceneManager::FindByPath("ChangeNode/Heaven")->ActiveSelf());
}

TEST_F(GearTest, StandingGlassWallStopsBagsAndHidesTheGearsBehindItFromTheNpc) {
    // The dryer stands 4 behind the wall on the same line, so both the ray and the bags meet the
    // wall first.
    Node* gearBehind = PlaceShown("Dryer", {0, 0, 14});
    Node* wall = PlaceShown("GlassWall", {0, 0, 10});
    // The NPC looks for gears through the gear and glass layers; the first thing it sees is the wall.
    const std::uint32_t npcSight = (1u << 9) | (1u << 11);
    Vector3 npcEye{0, 1, 2};
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(npcEye, Vector3::Forward(), hit, 30, npcSight));
    // The collider sits on a child of the placed root, hence the comparison with its parent.
    EXPECT_EQ(hit.HitCollider->GetNode()->Parent(), wall);

    // A bag that already touched a gear does not break the wall: the wall stops it.
    Node* spent = ThrowAt({0, 1, 14});
    // Set before any frame runs, so the bag counts as used for its whole flight.
    spent->GetComponent<BagController>()->SetHaveCollision(true);
    Seconds(0.4f);
    EXPECT_NE(SceneManager::Find("GlassWall"), nullptr);
    EXPECT_LT(spent->Position().z, 10.0f) << "stopped by the standing wall";

    ThrowAt({0, 1, 14});
    Seconds(0.4f);
    EXPECT_EQ(SceneManager::Find("GlassWall"), nullptr) << "a fresh bag breaks it";
    // Had the same bag gone on to the dryer, its state would have become Beneficial, as it does
    // after the last throw.
    EXPECT_EQ(GearOf<DryerController>(gearBehind)->State, MarkState::Harmful)
        << "the gear behind is untouched";

    ASSERT_TRUE(Physics::Raycast(npcEye, Vector3::Forward(), hit, 30, npcSight));
    EXPECT_EQ(hit.HitCollider->GetNode()->Parent(), gearBehind) << "broken, it hides nothing";
    ThrowAt({0, 1, 14});
    Seconds(0.5f);
    EXPECT_EQ(GearOf<DryerController>(gearBehind)->State, MarkState::Beneficial) << "and stops nothing";
}

TEST_F(GearTest, BalloonBurstByEitherCoupleDropsItsItemStraightDownForTheCoupleWalkingThere) {
    // The box is 1 high and centred at y -0.5, so its top is at y 0. It spans x -5 to 5 and z -10
    // to 30, which covers both lanes at 1.5 and -1.5.
    Node* ground = Node::Create("Ground");
    ground->SetLayer(15);
    ground->SetPosition({0, -0.5f, 10});
    ground->AddComponent<BoxCollider>()->SetSize({10, 1, 40});
    std::vector<std::pair<ControllerType, float>> refreshes;
    // Only the address of this variable matters: it identifies the registration and is passed
    // again to remove it.
    int listener = 0;
    EventListenerManager::RegisterEventListener<ControllerType, float>(
        &listener, ConstantDefine::REFRESH_LOVE,
        [&](ControllerType who, float love) { refreshes.emplace_back(who, love); });

    for (ControllerType owner : {ControllerType::Player, ControllerType::Npc}) {
        SCOPED_TRACE(static_cast<int>(owner));
        refreshes.clear();
        // The balloon hangs over the lane of the couple that did not throw.
        const float lane = owner == ControllerType::Player ? 1.5f : -1.5f;
        Node* balloon = PlaceShown("BalloonItem", {lane, 0, 10});
        // Looked up while the item still hangs under the balloon. The Handle then follows it
        // through the burst and the fall, and turns false when it is picked up.
        Handle<Node> item = balloon->Find("Gear/ClothPoint/Cake");
        Vector3 start = item->Position();
        Quaternion turn = item->Rotation();
        Throw(owner, {lane, 3, 4}, {0, 0, 30});
        Seconds(0.3f);
        EXPECT_EQ(SceneManager::Find("BalloonItem"), nullptr) << "burst";
        ASSERT_TRUE(item) << "the item survives its balloon";
        // Without a parent the item no longer shares the fate of the balloon's nodes.
        EXPECT_EQ(item->Parent(), nullptr);
        EXPECT_EQ(item->Layer(), BalloonItemController::DropItemLayer);
        Seconds(1.0f);
        EXPECT_NEAR(item->Position().y, 0.3f, 0.05f) << "fell to the ground";
        EXPECT_NEAR(item->Position().x, start.x, 1e-3f) << "straight down";
        EXPECT_NEAR(item->Position().z, start.z, 1e-3f);
        EXPECT_LT(Quaternion::Angle(item->Rotation(), turn), 0.01f) << "without turning";

        // Both couples walk, each in its own lane, so a pickup credited to the thrower would show
        // in refreshes.
        ControllerType below = owner == ControllerType::Player ? ControllerType::Npc : ControllerType::Player;
        Node* walker = Couple(below, {lane, 0, 6});
        Node* other = Couple(owner, {-lane, 0, 6});
        // 40 steps of 0.2 move each couple 8 forward, from z 6 to z 14, past the item at about z
        // 10.
        for (int frame = 0; frame < 40; ++frame) {
            for (Node* couple : {walker, other})
                couple->SetPosition(couple->Position() + Vector3{0, 0, 0.2f});
            Frames(1);
        }
        EXPECT_FALSE(item) << "picked up";
        ASSERT_EQ(refreshes.size(), 1u);
        EXPECT_EQ(refreshes[0].first, below) << "by the couple in whose lane it fell";
        // The sum is the same in both rounds because each round credits the other couple, so
        // neither has an earlier pickup to add.
        EXPECT_FLOAT_EQ(refreshes[0].second, ConstantDefine::OriginalLove + 5);
        // Removed so that they cannot collect the item of the next round.
        SceneManager::Destroy(walker);
        SceneManager::Destroy(other);
        Frames(1);
    }
    // The listener refers to the local refreshes, so it must be gone before the test returns.
    EventListenerManager::UnregisterEventListener(&listener, ConstantDefine::REFRESH_LOVE);
}

TEST_F(GearTest, BalloonWithAnEmptyClothPointBurstsAndDropsNothing) {
    Node* balloon = PlaceShown("BalloonItem", {0, 0, 10}, [](Node& root) {
        // Destroyed immediately, so the cloth point is already empty when the callback returns.
        SceneManager::DestroyImmediate(root.Find("Gear/ClothPoint/Cake"));
    });
    ThrowAt(balloon->Find("Gear")->Position());
    Seconds(0.3f);
    EXPECT_EQ(SceneManager::Find("BalloonItem"), nullptr);
    EXPECT_EQ(SceneManager::Find("Cake"), nullptr);
}

}  // namespace
