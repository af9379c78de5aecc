/*
 * Drives the physics layer through a real scene: nodes get colliders and bodies, the world is
 * stepped with Frames, and the results are read from contact callbacks, ray and overlap queries,
 * or node positions. ContactRecorder turns callbacks into strings in one shared list, which
 * TakeContacts hands over and empties, so a test sees what happened since the previous call. The
 * expected lists are compared whole, which makes the order of callbacks part of what is checked.
 * In them the collider created earlier hears of a contact first, so swapping two creation lines
 * can break an expectation. Distances and frame counts are picked together: at 50 steps a second,
 * a speed of 20 covers 0.4 units a frame.
 */
#include "platform/engine/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/Node.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Time.h"
#include "support/WorldTest.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

using namespace platform;

namespace {

// Shared by all recorders, so entries from different nodes stay in the order in which their hooks
// ran.
std::vector<std::string> g_contacts;

// Records every contact as "receiver.Kind:other"; an optional action runs inside the hook.
class ContactRecorder : public Component {
public:
    // Runs after the entry has been pushed, so a contact is on record even when the action
    // destroys one of the nodes involved.
    std::function<void(Node& other)> onContact;
    // Overwritten by every collision enter; trigger hooks leave it alone. Still
    // default-constructed if no collision has arrived.
    Collision lastCollision;

    void OnTriggerEnter(Collider& other) override { Record("TriggerEnter", other.GetNode()); }
    void OnTriggerExit(Collider& other) override { Record("TriggerExit", other.GetNode()); }
    void OnCollisionEnter(const Collision& collision) override {
        // Stored before Record, so an onContact action could already read the collision it is
        // called for.
        lastCollision = collision;
        Record("CollisionEnter", collision.OtherNode);
    }

private:
    void Record(const char* kind, Node* other) {
        // Both names are read before the action runs, because the action may destroy the other
        // node.
        g_contacts.push_back(GetNode()->Name() + "." + kind + ":" + other->Name());
        if (onContact) onContact(*other);
    }
};

class PhysicsTest : public testsupport::WorldTest {
protected:
    // A step of 0.02 seconds, so Frames(50) simulates one second.
    PhysicsTest() : WorldTest({1.0 / 50.0, true}) {}  // one fixed step per frame
    void SetUp() override {
        WorldTest::SetUp();
        // Gravity is global and one of the tests changes it, so it is set again before each test.
        Physics::SetGravity({0, -9.81f, 0});
        g_contacts.clear();
    }
    // The exchange leaves an empty list behind, so a second call returns just the contacts
    // recorded after the first.
    static std::vector<std::string> TakeContacts() { return std::exchange(g_contacts, {}); }
    using Contacts = std::vector<std::string>;

    // Builds a collider without a Rigidbody, which makes it static. Size is the full edge length:
    // depth 0.5 at z = 5 puts the faces at 4.75 and 5.25.
    static Node* Box(const std::string& name, const Vector3& position, const Vector3& size,
                     bool trigger = false) {
        Node* node = Node::Create(name);
        node->SetPosition(position);
        auto* box = node->AddComponent<BoxCollider>();
        box->SetSize(size);
        box->SetIsTrigger(trigger);
        node->AddComponent<ContactRecorder>();
        return node;
    }
    // Gives a body that flies straight, since gravity is off unless the caller turns it on. The
    // body is returned rather than the node; GetNode() leads back to the node and its recorder.
    static Rigidbody* Ball(const std::string& name, const Vector3& position, float radius,
                           const Vector3& velocity) {
        Node* node = Node::Create(name);
        node->SetPosition(position);
        node->AddComponent<SphereCollider>()->SetRadius(radius);
        auto* body = node->AddComponent<Rigidbody>();
        body->SetUseGravity(false);
        body->SetVelocity(velocity);
        node->AddComponent<ContactRecorder>();
        return body;
    }
};

TEST_F(PhysicsTest, ThrownSphereHittingABoxGivesOneCollisionToEachSide) {
    Node* gear = Box("gear", {0, 0, 5}, {2, 2, 0.5f});
    Rigidbody* bag = Ball("bag", {0, 0, 0}, 0.2f, {0, 0, 20});
    // The bag touches when its centre reaches 4.75 - 0.2 = 4.55, after about 11.4 steps of 0.4.
    // The remaining frames, over forty, are there to catch a repeated enter.
    Frames(60);
    EXPECT_EQ(TakeContacts(), (Contacts{"gear.CollisionEnter:bag", "bag.CollisionEnter:gear"}))
        << "resting or bouncing contacts must not enter again";

    const Collision& onGear = gear->GetComponent<ContactRecorder>()->lastCollision;
    // The recorder keeps a copy of the collision, so it can be examined long after the step that
    // produced it.
    EXPECT_EQ(onGear.OtherRigidbody, bag);
    ASSERT_FALSE(onGear.Contacts.empty());
    EXPECT_NEAR(onGear.Contacts.front().Point.z, 4.75f, 0.2f) << "within the bag's radius of the face";
    EXPECT_GT(onGear.Contacts.front().Normal.z, 0.9f) << "normal points from the bag towards the gear";
    // The gear stands still, so the relative velocity it sees is the bag's speed before the
    // impact, not what is left after it.
    EXPECT_NEAR(onGear.RelativeVelocity.z, 20.0f, 1.0f);
    // Unstopped, the bag would be at z = 24 after 60 frames.
    EXPECT_LT(bag->GetNode()->Position().z, 4.8f) << "the body drove its node and stopped at the gear";
}

TEST_F(PhysicsTest, CollisionsBeginningInOneStepEachCarryTheirOwnPoints) {
    // Both pairs have the same gap and speed, so their contacts begin in the same step. They
    // differ in x (-3 and 3) and in y (0.5 and -0.5), so points handed to the wrong pair miss the
    // tolerance of 0.25.
    Node* left = Box("left", {-3, 0, 5}, {2, 2, 0.5f});
    Node* right = Box("right", {3, 0, 5}, {2, 2, 0.5f});
    Rigidbody* leftBag = Ball("leftBag", {-3, 0.5f, 0}, 0.2f, {0, 0, 20});
    Rigidbody* rightBag = Ball("rightBag", {3, -0.5f, 0}, 0.2f, {0, 0, 20});
    Frames(60);
    for (auto [gear, bag, x, y] :
         {std::tuple{left, leftBag, -3.0f, 0.5f}, std::tuple{right, rightBag, 3.0f, -0.5f}}) {
        const Collision& onGear = gear->GetComponent<ContactRecorder>()->lastCollision;
        const Collision& onBag = bag->GetNode()->GetComponent<ContactRecorder>()->lastCollision;
        ASSERT_EQ(onGear.OtherRigidbody, bag) << gear->Name();
        ASSERT_FALSE(onGear.Contacts.empty());
        // Besides comparing the two sides, this guarantees that onBag has a front() to read below,
        // as onGear is known not to be empty.
        ASSERT_EQ(onBag.Contacts.size(), onGear.Contacts.size());
        EXPECT_NEAR(onGear.Contacts.front().Point.x, x, 0.25f) << gear->Name() << ": another pair's points";
        EXPECT_NEAR(onGear.Contacts.front().Point.y, y, 0.25f) << gear->Name();
        EXPECT_GT(onGear.Contacts.front().Normal.z, 0.9f) << gear->Name();
        EXPECT_LT(onBag.Contacts.front().Normal.z, -0.9f) << "each side sees the normal towards itself";
    }
}

// Runs the same walk with and without a kinematic body, because triggers have to report a bare
// moving collider as well.
TEST_F(PhysicsTest, WalkerGetsOneEnterAndOneExitPerTrigger) {
    struct Case {
        const char* name;
        bool kinematicBody;
    };
    for (const Case& walkerKind : {Case{"kinematic body", true}, Case{"no body", false}}) {
        SCOPED_TRACE(walkerKind.name);
        // Starts each pass from an empty scene. The contact list is cleared afterwards, so entries
        // recorded during the shutdown go too.
        SceneManager::Shutdown();
        g_contacts.clear();
        // The pickups are centred at z = 3, 6 and 9 and are 1 deep. With the capsule's radius of
        // 0.3, the first is touched from 2.2 to 3.8 and the second from 5.2, so one exit comes
        // well before the next enter.
        for (int i = 0; i < 3; ++i)
            Box("pickup" + std::to_string(i), {0, 0.5f, 3.0f + 3 * i}, {1, 1, 1}, true);
        // The top of the track is at y = 0, exactly where the capsule ends: centre 0.9 minus half
        // its height of 1.8. A collision reported between the two would show up in the walker's
        // list and fail the comparison.
        Box("track", {0, -0.5f, 5}, {4, 1, 20});  // solid static ground the walker brushes against
        Node* walker = Node::Create("walker");
        auto* capsule = walker->AddComponent<CapsuleCollider>();
        capsule->SetRadius(0.3f);
        capsule->SetCenter({0, 0.9f, 0});
        capsule->SetHeight(1.8f);
        if (walkerKind.kinematicBody) walker->AddComponent<Rigidbody>()->SetIsKinematic(true);
        walker->AddComponent<ContactRecorder>();
        // 120 moves of 0.1 carry the walker 12 units, past the last pickup, whose contact ends at
        // z = 9.8. One step follows each move, so no pickup is jumped over.
        for (int frame = 0; frame < 120; ++frame) {
            walker->Translate({0, 0, 0.1f}, Space::World);
            Frames(1);
        }
        std::vector<std::string> onWalker;
        for (const std::string& contact : TakeContacts())
            if (contact.rfind("walker.", 0) == 0) onWalker.push_back(contact);
        EXPECT_EQ(onWalker, (Contacts{"walker.TriggerEnter:pickup0", "walker.TriggerExit:pickup0",
                                      "walker.TriggerEnter:pickup1", "walker.TriggerExit:pickup1",
                                      "walker.TriggerEnter:pickup2", "walker.TriggerExit:pickup2"}));
    }
}

TEST_F(PhysicsTest, LayerMasksAndTheCollisionMatrixExcludeWhatTheyShould) {
    LayerMask::SetLayerName(9, "Barrier");
    LayerMask::SetLayerName(12, "Falling");
    EXPECT_EQ(LayerMask::NameToLayer("Barrier"), 9);
    EXPECT_EQ(LayerMask::NameToLayer("Nope"), -1);
    EXPECT_EQ(LayerMask::LayerToName(9), "Barrier");
    EXPECT_EQ(LayerMask::GetMask("Barrier", "Falling"), (1u << 9) | (1u << 12));
    EXPECT_EQ(LayerMask::GetMask("Barrier", "Nope"), (1u << 9) | (1u << 31)) << "an unknown name sets bit 31";

    Node* near = Box("near", {0, 0, 3}, {1, 1, 1});
    Node* far = Box("far", {0, 0, 6}, {1, 1, 1});
    far->SetLayer(9);
    // Reused by all the queries below, so its contents are meaningful only after a call that
    // returned true.
    RaycastHit hit;
    ASSERT_TRUE(
        Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, Physics::Infinity, LayerMask::GetMask("Barrier")));
    EXPECT_EQ(hit.HitNode, far) << "the nearer box is on a layer outside the mask";
    EXPECT_EQ(hit.Layer, 9);
    // No box is on layer 12 yet, so the ray finds nothing although it runs through both.
    EXPECT_FALSE(
        Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, Physics::Infinity, LayerMask::GetMask("Falling")));
    // The sphere spans z = 2.5 to 6.5 and reaches both boxes; the mask alone leaves out the nearer
    // one.
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 4.5f}, 2.0f, LayerMask::GetMask("Barrier")),
              (std::vector<Collider*>{far->GetComponent<Collider>()}));
    near->SetLayer(12);
    ASSERT_TRUE(
        Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, Physics::Infinity, LayerMask::GetMask("Falling")));
    EXPECT_EQ(hit.HitNode, near) << "a layer changed by code counts at once";

    // A ball on layer 12 passes through the layer-9 box once the matrix ignores the pair.
    SceneManager::Shutdown();
    Physics::IgnoreLayerCollision(9, 12);
    // Asked with the layers swapped, which shows that an ignored pair has no order.
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(12, 9));
    Node* wall = Box("wall", {0, 0, 3}, {2, 2, 0.5f});
    wall->SetLayer(9);
    Rigidbody* ball = Ball("ball", {0, 0, 0}, 0.2f, {0, 0, 10});
    ball->GetNode()->SetLayer(12);
    // One second at speed 10 takes the ball to about z = 10, well beyond the wall's back face at
    // 3.25.
    Frames(50);
    EXPECT_TRUE(TakeContacts().empty());
    EXPECT_GT(ball->GetNode()->Position().z, 5.0f);
    // The matrix is global and PhysicsTest::SetUp does not reset it, so the pair must be enabled
    // again for later tests.
    Physics::IgnoreLayerCollision(9, 12, false);
}

TEST_F(PhysicsTest, DestroyingNodesInsideContactCallbacksIsSafe) {
    // Two pickups entered in the same step: the first callback destroys the walker's other pickup
    // at once and asks for its own pickup's deferred destruction.
    Box("first", {0, 0, 1}, {1, 1, 1}, true);
    // Spans z = 0.7 to 1.7 and the first pickup 0.5 to 1.5, so a walker placed at z = 1 is inside
    // both.
    Node* second = Box("second", {0, 0, 1.2f}, {1, 1, 1}, true);
    Node* walker = Node::Create("walker");
    walker->AddComponent<SphereCollider>()->SetRadius(0.3f);
    walker->AddComponent<Rigidbody>()->SetIsKinematic(true);
    auto* recorder = walker->AddComponent<ContactRecorder>();
    // Acts on the first pickup alone. After it has run, second points to a destroyed node and must
    // not be used again.
    recorder->onContact = [&](Node& other) {
        if (other.Name() != "first") return;
        SceneManager::Destroy(&other);
        SceneManager::DestroyImmediate(second);
    };
    walker->SetPosition({0, 0, -2});
    // A step with the walker outside both pickups; the jump to z = 1 then begins both overlaps
    // within a single step.
    Frames(1);
    walker->SetPosition({0, 0, 1});
    Frames(1);
    EXPECT_EQ(TakeContacts(), (Contacts{"first.TriggerEnter:walker", "walker.TriggerEnter:first"}))
        << "nothing reaches the destroyed pickup, nor the walker about it";
    EXPECT_EQ(Physics::OverlapSphere({0, 0, 1}, 1.0f),
              (std::vector<Collider*>{walker->GetComponent<Collider>()}))
        << "destroyed and pending colliders left the world";
    // Leaving the place would normally bring exits, but both triggers are gone by now.
    walker->SetPosition({0, 0, -2});
    Frames(2);
    EXPECT_TRUE(TakeContacts().empty()) << "no exit from a destroyed trigger";

    // A bag that destroys the gear it hits: the gear hears nothing of it.
    Rigidbody* bag = Ball("bag", {0, 0, 3}, 0.2f, {0, 0, 20});
    Box("gear", {0, 0, 5}, {2, 2, 0.5f});
    bag->GetComponent<ContactRecorder>()->onContact = [](Node& gear) {
        SceneManager::DestroyImmediate(&gear);
    };
    Frames(20);
    EXPECT_EQ(TakeContacts(), (Contacts{"bag.CollisionEnter:gear"}));
}

// At speed 28 a step is 0.56, so plain stepping would go from 4.48 to 5.04, already past the
// middle of the wall. At 35 it would go from 4.9 to 5.6, clear of a wall that is just 0.05 thick.
TEST_F(PhysicsTest, FastSmallBodyNeverPassesAThinWall) {
    for (float speed : {28.0f, 35.0f}) {
        SCOPED_TRACE(speed);
        SceneManager::Shutdown();
        g_contacts.clear();
        Box("wall", {0, 0, 5}, {3, 3, 0.05f});
        Rigidbody* bag = Ball("bag", {0, 0, 0}, 0.1f, {0, 0, speed});
        // Checked after every frame, so a ball that slipped through and was pushed back later
        // would still be caught.
        for (int frame = 0; frame < 30; ++frame) {
            Frames(1);
            ASSERT_LT(bag->GetNode()->Position().z, 5.0f) << "frame " << frame;
        }
        EXPECT_EQ(TakeContacts(), (Contacts{"wall.CollisionEnter:bag", "bag.CollisionEnter:wall"}));
    }
}

TEST_F(PhysicsTest, StaticColliderMovedByCodeIsHitWhereItNowIs) {
    Node* door = Box("door", {0, 0, 5}, {1, 1, 1});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    // No frame runs between this move and the next ray, so queries have to take up the new
    // position by themselves.
    door->SetPosition({3, 0, 5});
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    ASSERT_TRUE(Physics::Raycast({3, 0, 0}, {0, 0, 1}, hit));
    // The door is 1 deep and centred at z = 5, so its near face is at 4.5.
    EXPECT_NEAR(hit.Distance, 4.5f, 1e-3f);

    // Moved through its parent, as a tween or animation of the gear root does.
    Node* root = Node::Create("gearRoot");
    door->SetParent(root);
    // The door keeps its offset from the root and ends up at (3, 10, 5) without a call on the door
    // itself.
    root->SetPosition({0, 10, 0});
    EXPECT_TRUE(Physics::Raycast({3, 10, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.HitNode, door);

    // A moving ball meets it where it now is, too.
    Rigidbody* ball = Ball("ball", {3, 10, 0}, 0.2f, {0, 0, 10});
    // The ball moves 0.2 a frame and touches at z = 4.3 after about 22 frames; a miss would leave
    // it near z = 10.
    Frames(50);
    EXPECT_EQ(TakeContacts(), (Contacts{"door.CollisionEnter:ball", "ball.CollisionEnter:door"}));
    EXPECT_LT(ball->GetNode()->Position().z, 4.6f);
}

TEST_F(PhysicsTest, QueriesReportPointNormalDistanceAndStableOrder) {
    // Creation order is wall, zone, ball, while along the z axis the order is zone, ball, wall.
    // The difference tells apart results sorted by distance and results in creation order.
    Node* wall = Box("wall", {0, 1, 10}, {4, 2, 1});
    wall->SetLayer(9);
    Node* zone = Box("zone", {0, 1, 5}, {4, 2, 1}, true);
    Node* ball = Node::Create("ball");
    ball->SetPosition({0, 1, 7});
    ball->AddComponent<SphereCollider>()->SetRadius(0.5f);
    Node* ramp = Node::Create("ramp");
    ramp->SetPosition({0, 0, 20});
    // Both triangles are wound so that the cross product of their edges points up, towards the ray
    // that comes down from y = 5.
    ramp->AddComponent<MeshCollider>()->SetMesh({{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}},
                                                {0, 2, 1, 0, 3, 2});

    RaycastHit hit;
    // The direction has length 2, yet the distance expected below is 6.5 in world units, so it
    // must not be scaled by that length. Ignoring triggers lets the ray pass the zone in front of
    // the ball.
    ASSERT_TRUE(Physics::Raycast({0, 1, 0}, {0, 0, 2}, hit, Physics::Infinity, Physics::AllLayers,
                                 QueryTriggerInteraction::Ignore));
    EXPECT_EQ(hit.HitNode, ball);
    EXPECT_NEAR(hit.Distance, 6.5f, 1e-3f);
    EXPECT_NEAR(hit.Point.z, 6.5f, 1e-3f);
    EXPECT_NEAR(hit.Normal.z, -1.0f, 1e-3f);
    ASSERT_TRUE(Physics::Raycast({0, 1, 0}, {0, 0, 1}, hit, Physics::Infinity, Physics::AllLayers,
                                 QueryTriggerInteraction::Collide));
    EXPECT_EQ(hit.HitNode, zone);
    // The nearest face, that of the zone, is at 4.5, just beyond the limit of 4.
    EXPECT_FALSE(Physics::Raycast({0, 1, 0}, {0, 0, 1}, hit, 4.0f)) << "out of reach";
    ASSERT_TRUE(Physics::Raycast({0, 5, 20}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.HitNode, ramp);
    EXPECT_NEAR(hit.Distance, 5.0f, 1e-3f);

    // Hits come sorted by distance here, unlike the overlap results further down.
    std::vector<RaycastHit> all = Physics::RaycastAll({0, 1, 0}, {0, 0, 1});
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].HitNode, zone);
    EXPECT_EQ(all[1].HitNode, ball);
    EXPECT_EQ(all[2].HitNode, wall);

    // At x = 1.5 the cast stays within the boxes' half width of 2 but clears the ball, which needs
    // a gap under 0.5 + 0.2 = 0.7.
    ASSERT_TRUE(Physics::SphereCast({1.5f, 1, 0}, 0.2f, {0, 0, 1}, hit, 100, LayerMask::GetMask("Default")));
    EXPECT_EQ(hit.HitNode, zone) << "triggers count by default";
    ASSERT_TRUE(Physics::SphereCast({1.5f, 1, 0}, 0.2f, {0, 0, 1}, hit, 100, 1u << 9));
    EXPECT_EQ(hit.HitNode, wall);
    // Distance is how far the sphere's centre travels, 9.5 - 0.2 = 9.3, while the hit point lies
    // on the wall's face at 9.5.
    EXPECT_NEAR(hit.Distance, 9.3f, 0.02f);
    EXPECT_NEAR(hit.Point.z, 9.5f, 0.02f);
    EXPECT_FALSE(Physics::SphereCast({3, 1, 0}, 0.2f, {0, 0, 1}, hit, 100, 1u << 9))
        << "passes beside the wall";

    auto names = [](const std::vector<Collider*>& colliders) {
        std::vector<std::string> result;
        for (Collider* collider : colliders)
            result.push_back(collider->GetNode()->Name());
        return result;
    };
    using Names = std::vector<std::string>;
    // The sphere covers z = 4.5 to 10.5 and so reaches all three; the ramp begins at z = 15.
    EXPECT_EQ(names(Physics::OverlapSphere({0, 1, 7.5f}, 3.0f)), (Names{"wall", "zone", "ball"}))
        << "creation order";
    EXPECT_EQ(names(Physics::OverlapSphere({0, 1, 7.5f}, 3.0f, Physics::AllLayers,
                                           QueryTriggerInteraction::Ignore)),
              (Names{"wall", "ball"}));
    // Covers z = 8.3 to 8.7, inside the gap between the ball's end at 7.5 and the wall's face at
    // 9.5.
    EXPECT_EQ(names(Physics::OverlapSphere({0, 1, 8.5f}, 0.2f)), (Names{})) << "touching nothing";
    // Entries left in place would also make names() follow null pointers.
    std::vector<Collider*> reused(4, nullptr);  // what an earlier search left behind
    Physics::OverlapSphere({0, 1, 7.5f}, 3.0f, reused);
    EXPECT_EQ(names(reused), (Names{"wall", "zone", "ball"})) << "the buffer is refilled, not appended to";
    // The first radius finds nothing while the buffer still holds three results, so an empty
    // result must clear it too. Zero and negative radii find nothing either.
    for (float radius : {0.2f, 0.0f, -1.0f}) {
        Physics::OverlapSphere({0, 1, 8.5f}, radius, reused);
        EXPECT_TRUE(reused.empty()) << "radius " << radius;
    }

    zone->GetComponent<Collider>()->SetEnabled(false);
    EXPECT_EQ(names(Physics::OverlapSphere({0, 1, 5}, 1.0f)), (Names{}))
        << "a disabled collider left the world";
    zone->GetComponent<Collider>()->SetEnabled(true);
    EXPECT_EQ(names(Physics::OverlapSphere({0, 1, 5}, 1.0f)), (Names{"zone"}));
}

TEST_F(PhysicsTest, BodiesFollowGravityConstraintsAndForces) {
    Rigidbody* falling = Ball("falling", {0, 10, 0}, 0.5f, {0, 0, 0});
    falling->SetUseGravity(true);
    Rigidbody* floating = Ball("floating", {5, 10, 0}, 0.5f, {0, 0, 0});
    Rigidbody* pushed = Ball("pushed", {10, 10, 0}, 0.5f, {0, 0, 0});
    pushed->SetUseGravity(true);
    pushed->SetConstraints(RigidbodyConstraints::FreezePositionX | RigidbodyConstraints::FreezePositionZ |
                           RigidbodyConstraints::FreezeRotation);
    pushed->AddForce({200, 0, 0});
    pushed->SetAngularVelocity({3, 3, 3});
    // Changed after the bodies were created, so the new value must apply to bodies that already
    // exist.
    Physics::SetGravity({0, -20, 0});
    Frames(50);  // one second
    // Half of 20 for one second is a fall of 10. Stepping adds or removes about 0.2 depending on
    // whether velocity or position is updated first, and the tolerance of 0.3 covers both.
    EXPECT_NEAR(falling->GetNode()->Position().y, 0.0f, 0.3f);
    EXPECT_NEAR(falling->Velocity().y, -20.0f, 0.1f);
    EXPECT_NEAR(floating->GetNode()->Position().y, 10.0f, 1e-4f);
    EXPECT_NEAR(pushed->GetNode()->Position().x, 10.0f, 1e-4f) << "frozen along x";
    // The sideways force and the frozen axes must not alter the fall, so this body keeps level
    // with the free one.
    EXPECT_NEAR(pushed->GetNode()->Position().y, falling->GetNode()->Position().y, 1e-3f);
    EXPECT_NEAR(pushed->GetNode()->Rotation().w, 1.0f, 1e-4f) << "rotation frozen";

    // Kinematic bodies follow their node and are not pulled by gravity.
    floating->SetIsKinematic(true);
    floating->GetNode()->SetPosition({5, 3, 0});
    Frames(5);
    EXPECT_NEAR(floating->GetNode()->Position().y, 3.0f, 1e-4f);
}

}  // namespace

// Content puts a body on a root and its colliders on children ("Model/Body"): the body's shape is theirs.
TEST_F(PhysicsTest, ABodyIsShapedByTheCollidersOfItsChildren) {
    Box("ground", {0, -0.5f, 0}, {10, 1, 10});
    Node* crate = Node::Create("crate");
    crate->SetPosition({0, 3, 0});
    auto* body = crate->AddComponent<Rigidbody>();
    crate->AddComponent<ContactRecorder>();
    Node* model = Node::Create("Model", crate);
    Node* shell = Node::Create("Shell", model);
    // With an edge of 1 and an offset of 0.5, the bottom of the box is level with the crate's own
    // origin, so the crate rests at y = 0 on the ground's top.
    shell->SetLocalPosition({0, 0.5f, 0});
    shell->AddComponent<BoxCollider>()->SetSize({1, 1, 1});
    shell->AddComponent<ContactRecorder>();
    // Three seconds; the fall of 3 units takes about 0.8, and the rest lets the crate settle.
    Frames(150);
    EXPECT_NEAR(crate->Position().y, 0.0f, 0.05f)
        << "the child's box rests on the ground, it does not fall through";
    EXPECT_EQ(shell->GetComponent<BoxCollider>()->AttachedRigidbody(), body);
    EXPECT_EQ(TakeContacts(), (Contacts{"ground.CollisionEnter:Shell", "Shell.CollisionEnter:ground",
                                        "crate.CollisionEnter:ground"}))
        << "the collider's node and the body's node both hear of the contact";

    // A ray hits the child's collider and names its node.
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.HitCollider, shell->GetComponent<BoxCollider>());
    EXPECT_NEAR(hit.Point.y, 1.0f, 0.05f);

    // Moving the child within the body moves its shape; a child trigger follows the body and reports to it.
    shell->SetLocalPosition({2, 0.5f, 0});
    Frames(1);
    ASSERT_TRUE(Physics::Raycast({2, 5, 0}, {0, -1, 0}, hit));
    EXPECT_EQ(hit.HitCollider, shell->GetComponent<BoxCollider>());
    // The box's old top would be hit at distance 4 and the ground at 5, so a reach of 4.5 fails
    // exactly when the old shape is gone.
    EXPECT_FALSE(Physics::Raycast({0, 5, 0}, {0, -1, 0}, hit, 4.5f));
}

TEST_F(PhysicsTest, ChildCollidersJoinAndLeaveABodyWithTheHierarchy) {
    Node* holder = Node::Create("holder");
    holder->AddComponent<Rigidbody>()->SetIsKinematic(true);
    holder->AddComponent<ContactRecorder>();
    Node* item = Box("item", {0, 0, 0}, {1, 1, 1}, true);  // a trigger, standing on its own
    Ball("probe", {0, 0, -3}, 0.2f, {0, 0, 5});
    item->SetParent(holder);
    // The probe moves 0.1 a frame, touches the item at z = -0.7 after 23 frames and is at its
    // centre after 30. It is still inside, so no exit is expected yet.
    Frames(30);
    EXPECT_EQ(TakeContacts(),
              (Contacts{"item.TriggerEnter:probe", "holder.TriggerEnter:probe", "probe.TriggerEnter:item"}))
        << "reparented under a body, the trigger's contacts reach the body's node too";

    // Dropped out of the body, the collider stands alone again.
    item->SetParent(nullptr);
    EXPECT_EQ(item->GetComponent<BoxCollider>()->AttachedRigidbody(), nullptr);
    // The probe leaves the item during these frames. The item and the probe may report that; the
    // holder must stay silent, even about the contact it had been told of.
    Frames(30);
    for (const std::string& contact : TakeContacts())
        EXPECT_NE(contact.rfind("holder.", 0), 0u) << contact;
}

TEST_F(PhysicsTest, AChildOnAnotherLayerKeepsItsLayerForQueries) {
    Node* gear = Node::Create("gear");
    gear->AddComponent<Rigidbody>()->SetIsKinematic(true);
    Node* hitBox = Node::Create("HitBox", gear);
    // The layer differs from that of the body's node. If one layer were applied to the whole body,
    // one of the two rays below would miss its box.
    hitBox->SetLayer(9);
    hitBox->AddComponent<BoxCollider>()->SetSize({1, 1, 1});
    Node* base = Node::Create("Base", gear);
    base->SetLocalPosition({0, 0, 2});
    base->AddComponent<BoxCollider>()->SetSize({1, 1, 1});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, -5}, {0, 0, 1}, hit, 100, 1u << 9));
    EXPECT_EQ(hit.HitNode, hitBox);
    // Cast from the other side, where Base is in front.
    ASSERT_TRUE(Physics::Raycast({0, 0, 5}, {0, 0, -1}, hit, 100, 1u << 0));
    EXPECT_EQ(hit.HitNode, base);
}
