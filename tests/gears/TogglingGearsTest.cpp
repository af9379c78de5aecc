/*
 * Checks gears that switch between two states or sides on every hit: doors, turntables, handrails,
 * lifters, food groups and hand exchangers. State and the green or red mark change at the hit
 * itself, while moving parts travel to their new pose over the following frames. The tests
 * therefore read the state shortly after a throw and the pose later, within a tolerance. Starting
 * poses are compared at once, since a gear must begin in place rather than move there. Loops over
 * several cases destroy their gear and run a frame before placing the next.
 */
#include "GearFixture.h"

#include "core/define/ConstantDefine.h"
#include "gameplay/pickup/FoodBaseController.h"
#include "gears/DoorController.h"
#include "gears/ExchangeSideController.h"
#include "gears/GroupController.h"
#include "gears/HandrailController.h"
#include "gears/LifterController.h"
#include "gears/TurntableController.h"
#include "platform/physics/Collision.h"
#include "platform/scene/Node.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Time.h"

#include <algorithm>

using namespace platform;
using gearstest::GearTest;

namespace {

template <class Gear>
Gear* GearOf(Node* root) {
    return root->Find("Gear")->GetComponent<Gear>();
}

// Both marks are checked, so a gear showing both or neither is neither green nor red. A false
// result here does not mean that RedShown is true.
bool GreenShown(Node* root) {
    return root->Find("Gear/Green")->ActiveSelf() && !root->Find("Gear/Red")->ActiveSelf();
}
bool RedShown(Node* root) {
    return root->Find("Gear/Red")->ActiveSelf() && !root->Find("Gear/Green")->ActiveSelf();
}

// A turn of -90 degrees about y. The raw length is the square root of 0.98, about 0.99, so
// normalizing gives -0.7071 and 0.7071.
const Quaternion kOpen = Quaternion{0, -0.7f, 0, 0.7f}.Normalized();

TEST_F(GearTest, BeneficialDoorStartsOpenAndAHitShutsItWithinHalfASecond) {
    Node* door = Place("Door", {0, 0, 10},
                       [](Node& root) { GearOf<DoorController>(&root)->State = MarkState::Beneficial; });
    // A single frame is too short for a gradual turn to finish, so a door that swung open from
    // shut would fail the next check.
    Frames(1);
    Node* leaf = door->Find("DoorNode");
    EXPECT_LT(Quaternion::Angle(leaf->LocalRotation(), kOpen), 0.01f)
        << "open from the first frame, not turning";
    EXPECT_TRUE(GreenShown(door));
    Seconds(1.05f);

    ThrowAt(door->Find("Gear")->Position());
    Seconds(0.2f);  // the bag reaches the door after about 0.16 s
    EXPECT_EQ(GearOf<DoorController>(door)->State, MarkState::Harmful);
    EXPECT_TRUE(RedShown(door));
    // 0.7 s have now passed since the throw. Less the 0.16 s of flight, the door has had about
    // 0.54 s to shut, and 3 degrees may remain.
    Seconds(0.5f);
    EXPECT_LT(Quaternion::Angle(leaf->LocalRotation(), Quaternion::Identity()), 3.0f) << "shut";

    ThrowAt(door->Find("Gear")->Position());
    Seconds(1.0f);
    EXPECT_LT(Quaternion::Angle(leaf->LocalRotation(), kOpen), 1.0f) << "toggles again on every hit";
    EXPECT_TRUE(GreenShown(door));
}

TEST_F(GearTest, DoorSwingsTheSameWayAtAnyFrameRate) {
    // The angle a third of a second after the hit (a whole number of frames at each rate) and the
    // largest step between two frames.
    auto swing = [&](double fps, float& largestStep) {
        Time::SetFixedFrameDelta(1.0 / fps);
        Node* door = Place("Door", {0, 0, 10},
                           [](Node& root) { GearOf<DoorController>(&root)->State = MarkState::Beneficial; });
        Frames(1);
        // Calling the handler directly puts the hit on the same frame at every rate; the flight of
        // a thrown bag would add a difference of its own.
        GearOf<DoorController>(door)->CollisionEnterFunc(Collision{});
        Node* leaf = door->Find("DoorNode");
        largestStep = 0;
        double start = Time::GameTime();
        // A third of a second is 20 frames at 60 fps, 10 at 30 and 48 at 144. The small margin
        // keeps rounding in the summed time from adding one more frame.
        while (Time::GameTime() - start < 1.0 / 3 - 1e-6) {
            Quaternion before = leaf->LocalRotation();
            Frames(1);
            largestStep = std::max(largestStep, Quaternion::Angle(before, leaf->LocalRotation()));
        }
        float angle = Quaternion::Angle(leaf->LocalRotation(), Quaternion::Identity());
        SceneManager::Destroy(door);
        Frames(1);
        return angle;
    };
    float step60 = 0, step30 = 0, step144 = 0;
    float at60 = swing(60, step60);
    EXPECT_NEAR(swing(30, step30), at60, 0.05f);
    EXPECT_NEAR(swing(144, step144), at60, 0.05f);
    // If the door had already shut, all rates would agree at zero and the comparisons above would
    // prove nothing.
    EXPECT_GT(at60, 3.0f) << "still on its way";
    // Shorter frames must give smaller steps; a door that jumped shut in one frame would give
    // equal ones.
    EXPECT_LT(step144, step60);
    EXPECT_LT(step60, 12.0f) << "no jump between frames";
}

TEST_F(GearTest, SideGearAuthoredOnTheNpcsSideStartsHalfTurnedAndAHitTurnsItBack) {
    struct Case {
        const char* kind;
        const char* turning;
        bool greenOnPlayerSide;  // turntable with good food: green facing the player; handrail: red
    };
    for (const Case& c : {Case{"Turntable", "Cylinder", true}, Case{"Handrail", "Pole", false}}) {
        SCOPED_TRACE(c.kind);
        Node* gear = PlaceShown(c.kind, {0, 0, 10});
        // Both kinds are read through SideTurnController, so the same checks serve the turntable
        // and the handrail.
        auto* side = GearOf<SideTurnController>(gear);
        Node* turning = gear->Find(c.turning);
        EXPECT_EQ(side->Stand, MarkStand::Npc);
        EXPECT_LT(Quaternion::Angle(turning->LocalRotation(), SideTurnController::NpcSide), 0.01f);

        ThrowAt(gear->Find("Gear")->Position());
        Seconds(1.0f);
        EXPECT_EQ(side->Stand, MarkStand::Player);
        EXPECT_LT(Quaternion::Angle(turning->LocalRotation(), Quaternion::Identity()), 1.0f);
        // On the player's side the turntable must show green and the handrail red. The second hit
        // expects the reverse for each.
        EXPECT_EQ(GreenShown(gear), c.greenOnPlayerSide);
        EXPECT_EQ(RedShown(gear), !c.greenOnPlayerSide);

        ThrowAt(gear->Find("Gear")->Position());
        Seconds(1.0f);
        EXPECT_EQ(side->Stand, MarkStand::Npc);
        EXPECT_EQ(GreenShown(gear), !c.greenOnPlayerSide) << "the marks flip back";
        SceneManager::Destroy(gear);
        Frames(1);
    }
}

TEST_F(GearTest, LifterKeepsGoodFoodUpWhileHarmfulAndBringsItDownWhenHit) {
    struct Case {
        float change;
        bool good;
    };
    // A change of 0 is the boundary and counts as good; only the negative one makes the food bad.
    for (const Case& c : {Case{0, true}, Case{5, true}, Case{-5, false}}) {
        SCOPED_TRACE(c.change);
        Node* lifter = Place("Lifter", {0, 0, 10}, [&](Node& root) {
            root.Find("Gear/Water")->GetComponent<FoodBaseController>()->ChangeWeightNumber = c.change;
        });
        auto* gear = GearOf<LifterController>(lifter);
        // No frame has run since placing, so the food must already have been judged by its changed
        // weight, and the height below follows from it.
        EXPECT_EQ(gear->IsGoodItem, c.good);
        const float up = 4, down = 0.5f;  // the fixture's "UpPos" and "DownPos"
        EXPECT_FLOAT_EQ(lifter->Find("Gear")->Position().y, c.good ? up : down)
            << "starts at its height at once";
        EXPECT_TRUE(RedShown(lifter));
        Seconds(1.05f);

        ThrowAt(lifter->Find("Gear")->Position());
        Seconds(0.2f);
        EXPECT_EQ(gear->State, MarkState::Beneficial);
        EXPECT_TRUE(GreenShown(lifter));
        Seconds(0.8f);
        // The heights trade places: good food goes from 4 to 0.5, bad food from 0.5 to 4.
        EXPECT_NEAR(lifter->Find("Gear")->Position().y, c.good ? down : up, 0.01f)
            << "beneficial: good food down into reach, bad food out of it";
        EXPECT_NEAR(lifter->Find("Gear")->Position().x, 0, 1e-4f) << "only the height changes";
        SceneManager::Destroy(lifter);
        Frames(1);
    }
}

TEST_F(GearTest, GroupHitSwapsTheShownFoodSet) {
    Node* group = PlaceShown("Group", {0, 0, 10});
    EXPECT_TRUE(group->Find("FoodNode/HarmfulFood")->ActiveSelf())
        << "authored visibility until the first hit";
    ThrowAt(group->Find("Gear")->Position());
    Seconds(0.3f);
    EXPECT_TRUE(group->Find("FoodNode/BeneficialFood")->ActiveSelf());
    EXPECT_FALSE(group->Find("FoodNode/HarmfulFood")->ActiveSelf());
    EXPECT_TRUE(GreenShown(group));
}

TEST_F(GearTest, ExchangeHitSwapsTheHandsAndSettlesExactly) {
    Node* exchange = PlaceShown("Exchange", {0, 0, 10});
    auto* gear = GearOf<ExchangeSideController>(exchange);
    ThrowAt(exchange->Find("Gear")->Position());
    Seconds(0.2f);
    EXPECT_EQ(gear->State, MarkState::Beneficial);
    // The state changes at once, but IsRot stays true until the hands have arrived.
    EXPECT_TRUE(gear->IsRot);
    EXPECT_TRUE(GreenShown(exchange));
    Seconds(1.0f);
    EXPECT_FALSE(gear->IsRot) << "settled within a second";
    Node* left = exchange->Find("Cylinder/LeftNode");
    Node* right = exchange->Find("Cylinder/RightNode");
    // The targets are compared crosswise because the hands have traded poses. They are normalized
    // first, as Angle is meant for unit rotations.
    EXPECT_LT(Quaternion::Angle(left->LocalRotation(), gear->RightTargetRot.Normalized()), 0.01f);
    EXPECT_LT(Quaternion::Angle(right->LocalRotation(), gear->LeftTargetRot.Normalized()), 0.01f);
    // Negating only w gives the opposite turn about the same axis.
    EXPECT_FLOAT_EQ(gear->LeftTargetRot.w, ConstantDefine::QuaternionW) << "the targets' w flipped";
    EXPECT_FLOAT_EQ(gear->RightTargetRot.w, -ConstantDefine::QuaternionW);
}

}  // namespace
