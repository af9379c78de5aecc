/*
 * Checks the behaviour gears share: when they appear, how a bag acts on them, what happens when a
 * child node is missing, and how glass, doors and flying rewards react to contact or creation.
 * Tests place gears through the fixture, step time by frames and read the resulting node state.
 * Gears appear only at a check made once a second, so most bag tests wait for that before
 * throwing. Loops that reuse a position destroy their nodes and run a frame before the next case.
 */
#include "GearFixture.h"

#include "core/define/ConstantDefine.h"
#include "core/event/EventListenerManager.h"
#include "core/flow/GameLogic.h"
#include "gameplay/bag/BagController.h"
#include "gameplay/character/CharacterBaseController.h"
#include "gears/BrokenController.h"
#include "gears/DoorController.h"
#include "gears/DryerController.h"
#include "gears/ExchangeSideController.h"
#include "gears/GlassMarkController.h"
#include "gears/GroupController.h"
#include "platform/log/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/Node.h"
#include "platform/scene/SceneManager.h"

using namespace platform;
using gearstest::GearTest;

namespace {

bool Shown(const Node& root) {
    // Hidden gears are scaled to zero, so the scale tells whether one is in view; the margin
    // allows for rounding as it grows to full size.
    return root.LocalScale().x > 0.99f;
}

TEST_F(GearTest, GearAppearsAtTheOneSecondCheckOnceThePlayerIsWithinFortyUnitsAlongZ) {
    Node* near = Place("Dryer", {3, 0, ConstantDefine::ShowGearDistance});
    Node* far = Place("Dryer", {-3, 0, 40.1f});
    Node* behind = Place("Dryer", {0, 5, -40.0f});
    Frames(1);
    EXPECT_FALSE(Shown(*near)) << "hidden (scaled to zero) from the first frame";
    EXPECT_EQ(near->LocalScale(), Vector3::Zero());
    // With the first frame this makes 55 frames, about 0.92 s; the next 0.2 s brings it to 67
    // frames, about 1.12 s, so the check at one second falls between the two readings.
    Seconds(0.9f);
    EXPECT_FALSE(Shown(*near)) << "nothing happens before the one-second check";
    Seconds(0.2f);
    EXPECT_TRUE(Shown(*near)) << "40.0 ahead is in reach; x and y do not count";
    EXPECT_TRUE(Shown(*behind)) << "the distance is measured either way along the track";
    EXPECT_FALSE(Shown(*far)) << "40.1 ahead is not";

    // The far gear is now 40.1 - 0.2 = 39.9 away, within reach, yet it must wait for the next
    // check.
    player_->SetPosition({0, 0, 0.2f});
    // This ends at frame 97, about 1.62 s. The following 33 frames lead to frame 130, about 2.17
    // s, past the check at two seconds.
    Seconds(0.5f);
    EXPECT_FALSE(Shown(*far)) << "the next check comes a whole second after the last";
    Seconds(0.55f);
    EXPECT_TRUE(Shown(*far)) << "the player came near: shown at the next check";
}

TEST_F(GearTest, BagActsOnTheFirstGearItTouchesOnlyWhoeverThrewIt) {
    for (ControllerType owner : {ControllerType::Player, ControllerType::Npc}) {
        SCOPED_TRACE(static_cast<int>(owner));
        // The bag hits the upright dryer, drops with gravity on and lands on the flat one below.
        Node* first = PlaceShown("Dryer", {0, 0, 8});
        Node* below = PlaceShown("Dryer", {0, -1.2f, 6}, [](Node& root) {
            // A wide, thin box makes the lower dryer a floor that catches the bag after it drops.
            root.Find("Gear")->GetComponent<BoxCollider>()->SetSize({4, 0.4f, 6});
        });
        Node* bag = Throw(owner, {0, 1, 2}, {0, 0, 12});
        // Six units at speed 12 take about 0.5 s, and falling 0.8 units under gravity about 0.4 s
        // more, so the bag has landed by now.
        Seconds(0.95f);
        auto* hit = first->Find("Gear")->GetComponent<DryerController>();
        auto* other = below->Find("Gear")->GetComponent<DryerController>();
        EXPECT_EQ(hit->State, MarkState::Beneficial) << "the first gear flipped";
        EXPECT_TRUE(first->Find("Trick")->ActiveSelf());
        EXPECT_NEAR(bag->Position().y, 0.2f, 0.1f) << "the bag came to rest on the lower gear";
        EXPECT_EQ(other->State, MarkState::Harmful) << "the lower gear it fell on did not";
        EXPECT_FALSE(below->Find("Trick")->ActiveSelf());
        // The bag is marked as having collided by the first gear, so touching the second one has
        // no effect.
        EXPECT_TRUE(bag->GetComponent<BagController>()->GetHaveCollision());
        // The next owner uses the same positions, so both gears and the bag must be gone before
        // the next pass.
        SceneManager::Destroy(first);
        SceneManager::Destroy(below);
        SceneManager::Destroy(bag);
        Frames(1);
    }
}

TEST_F(GearTest, GearWithoutANodeItLooksUpLogsItsPathOnceAndStaysInert) {
    struct Case {
        const char* kind;
        const char* missing;
    };
    // Each case removes a single node from a different kind of gear. Paths start at the gear's
    // root, so "Gear/Red" is a child of the Gear node itself.
    for (const Case& c : {Case{"Door", "DoorNode"}, Case{"Group", "FoodNode"}, Case{"Exchange", "Temp"},
                          Case{"Dryer", "Gear/Red"}, Case{"Turntable", "Cylinder/FoodNode"}}) {
        SCOPED_TRACE(c.kind);
        // A new capture for each case keeps the error count from including lines logged by the
        // previous kind.
        LogCapture log;
        Node* root =
            Place(c.kind, {0, 0, 10}, [&](Node& r) { SceneManager::DestroyImmediate(r.Find(c.missing)); });
        // Running 63 frames rather than one also catches an error repeated on each frame or at the
        // one-second check, since the count must still be 1.
        Seconds(1.05f);
        int errors = 0;
        for (const auto& line : log.Lines())
            errors += line.Level == LogLevel::Error;
        EXPECT_EQ(errors, 1);
        EXPECT_TRUE(log.Contains(LogLevel::Error, std::string(c.kind) + "/Gear")) << "names the gear's path";
        auto* gear = root->Find("Gear")->GetComponent<BaseController>();
        EXPECT_TRUE(gear->IsInert());
        EXPECT_TRUE(Shown(*root)) << "the level goes on with the gear in view";
        auto* toggling = dynamic_cast<GearBaseController*>(gear);
        // The starting state depends on the kind, so it is remembered and compared instead of
        // being tested against a fixed value.
        MarkState before = toggling->State;
        ThrowAt(root->Find("Gear")->Position());
        Seconds(0.5f);
        EXPECT_EQ(toggling->State, before) << "a bag changes nothing";
        SceneManager::Destroy(root);
        Frames(1);
    }
}

TEST_F(GearTest, GlassMarkShattersOnlyDuringTheExtensionRun) {
    for (bool extending : {false, true}) {
        SCOPED_TRACE(extending);
        // The mark's reaction depends on this static flag, and it is the only difference between
        // the two passes, so most checks below compare directly with extending.
        GameLogic::GameToExtend = extending;
        SceneManager::BeginConstruction();
        Node* glass = Node::Create("Glass");
        glass->SetPosition({0, 1, 10});
        // The intact pane and the inactive shatter node are siblings of the mark; a hit hides the
        // first and shows the second.
        Node* pane = Node::Create("Ting_daoju_12_01", glass);
        Node* shatter = Node::Create("GlassBreak", glass);
        shatter->SetActive(false);
        Node* mark = Node::Create("Mark", glass);
        mark->AddComponent<BoxCollider>()->SetSize({4, 3, 0.2f});
        mark->AddComponent<GlassMarkController>();
        SceneManager::EndConstruction();

        Node* bag = ThrowAt(mark->Position());
        Seconds(0.3f);
        // Outside the run the bag is not used up by the glass, so it stays unmarked and keeps
        // flying without gravity.
        EXPECT_EQ(bag->GetComponent<BagController>()->GetHaveCollision(), extending);
        EXPECT_EQ(bag->GetComponent<Rigidbody>()->UseGravity(), extending)
            << "outside the run it keeps flying";
        EXPECT_EQ(pane->ActiveSelf(), !extending);
        EXPECT_EQ(shatter->ActiveSelf(), extending);
        EXPECT_EQ(mark->ActiveSelf(), !extending);
        SceneManager::Destroy(glass);
        SceneManager::Destroy(bag);
        Frames(1);
    }
}

TEST_F(GearTest, BrokenDoorTakesLoveFromTheFirstCoupleThroughItOnly) {
    std::vector<std::pair<ControllerType, float>> refreshes;
    // Only the address of this local is used, as the listener's key. It must be unregistered
    // before the test ends, because the callback also holds a reference to refreshes.
    int listener = 0;
    EventListenerManager::RegisterEventListener<ControllerType, float>(
        &listener, ConstantDefine::REFRESH_LOVE,
        [&](ControllerType who, float love) { refreshes.emplace_back(who, love); });
    Node* door = Node::Create("Leaf");
    door->SetTag("Door");
    door->SetPosition({0, 1, 10});
    door->AddComponent<BoxCollider>()->SetSize({4, 2, 0.2f});
    door->AddComponent<BrokenController>();
    // The player starts one unit ahead, so it is the first to reach the door; the different x
    // values keep the couples side by side.
    Node* player = Couple(ControllerType::Player, {-0.5f, 0, 6});
    Node* npc = Couple(ControllerType::Npc, {0.5f, 0, 5});
    // Sixty steps of 0.15 move each couple 9 units, the player from 6 to 15 and the NPC from 5 to
    // 14. Their centres pass the door at z = 10 in frames 27 and 34. The steps are small against
    // the capsule's radius of 0.5, so no contact is jumped over.
    for (int frame = 0; frame < 60; ++frame) {
        for (Node* couple : {player, npc})
            couple->SetPosition(couple->Position() + Vector3{0, 0, 0.15f});
        Frames(1);
    }
    EXPECT_LT(npc->Position().z, player->Position().z);
    EXPECT_GT(npc->Position().z, 11.0f) << "both walked through";
    // One entry shows that the NPC's later pass cost nothing, and the assertion also protects the
    // reads of the first element.
    ASSERT_EQ(refreshes.size(), 1u);
    EXPECT_EQ(refreshes[0].first, ControllerType::Player);
    EXPECT_FLOAT_EQ(refreshes[0].second, ConstantDefine::OriginalLove - 10);
    EXPECT_TRUE(door->GetComponent<BrokenController>()->IsHit);
    EventListenerManager::UnregisterEventListener(&listener, ConstantDefine::REFRESH_LOVE);
}

TEST_F(GearTest, FlyingRewardGearsRemoveThemselvesAtCreation) {
    for (const char* kind : {"Aerocraft", "Balloon"}) {
        SCOPED_TRACE(kind);
        Place(kind, {0, 5, 10});
        // Removal is complete by the end of one frame, so the pointer returned by Place must not
        // be kept here.
        Frames(1);
        // The search by kind means something only because Place renames the root; a node still
        // called "Balloon(Clone)" would be missed and the check would pass wrongly.
        EXPECT_EQ(SceneManager::Find(kind), nullptr);
    }
}

}  // namespace
