// One fixed step of a busy world through our physics layer against exactly the same world stepped by
// Bullet directly, and the queries the game makes in it against the same queries asked of Bullet.
//
// The world is one description (Course) both sides are built from: a closed ring track of box segments
// with thin walls on both sides, trigger gates across it, boxes resting in the lanes, balls rolling round,
// two walkers (a capsule and a hand box: a compound) walking the lanes through the gates and shoving the
// boxes, and bags thrown ahead of them again and again. The raw side gets the same shapes, margins,
// friction, damping, swept-sphere settings, layer groups and pair filter our layer gives Bullet, so the
// ratio is the cost of the layer itself: following nodes, contact events, bookkeeping.
#include "bench/ThreadClock.h"
#include "platform/engine/AllocationHooks.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/scene/Node.h"
#include "platform/scene/SceneManager.h"

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

using namespace platform;

namespace {

// Both worlds advance by this much per step, and the walkers' poses are computed from it, so at 6
// units a second a walker covers 0.1 units a step.
constexpr float Step = 1.0f / 60.0f;
// Longer than one ThrowPeriod of 90 steps, so each of the bags has been thrown at least once
// before measuring begins.
constexpr int WarmUpSteps = 120;
constexpr int MeasuredSteps = 3000;  // the same for both sides, so both meet the same world
constexpr float Pi = 3.14159265f;

// --- The description ---

struct Pose {
    btVector3 position;
    float yaw = 0;  // radians about +y
};

// Holds only numbers and pure functions of the step count, with no state that changes after
// construction. Both worlds read it, so a shape or speed changed here changes on both sides at
// once. Settings that are not in here, such as friction and damping, have to be matched by hand in
// RawWorld.
struct Course {
    static constexpr float Radius = 30;
    static constexpr int Segments = 60;
    static constexpr float WalkSpeed = 6;
    static constexpr int BagCount = 10;
    // Must stay a multiple of BagCount for the throws to be evenly spaced: ThrowAt staggers the
    // bags by ThrowPeriod / BagCount, here 9 steps.
    static constexpr int ThrowPeriod = 90;  // steps a bag flies before it is thrown again
    static constexpr int LayerBody = 0, LayerCharacter = 8, LayerBag = 13;
    static constexpr float WalkerLanes[2] = {Radius - 1, Radius + 1};

    struct Box {
        Pose pose;
        // Half extents, as btBoxShape takes them; OurWorld doubles them because SetSize is given
        // the full size.
        btVector3 half;
    };
    std::vector<Box> track, walls, gates;
    std::vector<Box> boxes;  // dynamic, resting until shoved
    struct Ball {
        Pose pose;
        float radius;
        btVector3 velocity;
    };
    std::vector<Ball> balls;  // dynamic, rolling round
    // The walker's compound: a capsule on its node and a box on a child, in the node's frame.
    static constexpr float CapsuleRadius = 0.3f, CapsuleHeight = 1.8f;
    const btVector3 capsuleCenter{0, 0.9f, 0};
    const btVector3 handOffset{0.4f, 1.0f, 0.3f}, handHalf{0.15f, 0.15f, 0.15f};
    static constexpr float BagRadius = 0.2f;

    // Yaw turning local +z along the ring at angle, local +x outwards.
    static float YawAt(float angle) { return -angle; }
    // Angle 0 lies on +x and grows towards +z. With radius 1 and y 0 this is the unit vector
    // pointing outwards, which ThrowAt uses for its sideways push.
    static btVector3 OnRing(float radius, float angle, float y) {
        return {radius * std::cos(angle), y, radius * std::sin(angle)};
    }
    // The unit direction of travel for a growing angle. It equals local +z turned by YawAt(angle),
    // so things placed on the ring face the way they move.
    static btVector3 Tangent(float angle) { return {-std::sin(angle), 0, std::cos(angle)}; }

    Course() {
        // One segment's share of the circumference, 2π · 30 / 60 ≈ 3.14. Half of it plus 0.05 is
        // the half length of a segment, so neighbours overlap slightly on the centre line and
        // leave no seam there.
        const float arc = 2 * Pi * Radius / Segments;
        for (int i = 0; i < Segments; ++i) {
            float angle = 2 * Pi * i / Segments;
            // Centred at -0.25 with a half height of 0.25, so the walking surface is exactly y =
            // 0. The heights of the walls, gates, boxes and balls below all count on that.
            track.push_back(
                {{OnRing(Radius, angle, -0.25f), YawAt(angle)}, {2.5f, 0.25f, arc * 0.5f + 0.05f}});
            for (float side : {-2.6f, 2.6f})
                walls.push_back(
                    {{OnRing(Radius + side, angle, 0.5f), YawAt(angle)}, {0.025f, 0.5f, arc * 0.5f + 0.05f}});
            // Twelve gates, one every 30 degrees, spanning the track's width and standing on its
            // surface.
            if (i % 5 == 0)
                gates.push_back({{OnRing(Radius, angle, 1.0f), YawAt(angle)}, {2.5f, 1.0f, 0.3f}});
        }
        for (int i = 0; i < 30; ++i) {
            float angle = 2 * Pi * (i + 0.5f) / 30;
            // Each third box goes on the centre line and the rest on the walkers' lanes. Indices 0
            // to 5 give radii 29, 31, 30, 31, 29, 30, so ten boxes lie on each lane and ten
            // between them.
            float lane = i % 3 == 2 ? Radius : WalkerLanes[i % 2];
            boxes.push_back({{OnRing(lane, angle, 0.25f), YawAt(angle)}, {0.25f, 0.25f, 0.25f}});
        }
        for (int i = 0; i < 10; ++i) {
            // The quarter offset puts the first ball at 9 degrees and the first box at 6, which
            // keeps balls and boxes from starting inside one another.
            float angle = 2 * Pi * (i + 0.25f) / 10;
            balls.push_back(
                {{OnRing(Radius + 0.5f * (i % 3 - 1), angle, 0.3f), 0}, 0.3f, Tangent(angle) * 4});
        }
    }

    // Where walker w stands at a step: walking its lane at WalkSpeed.
    static Pose WalkerAt(int w, int step) {
        // Distance walked divided by the lane's radius, so both walkers have the same speed along
        // the ground although their lanes differ in length. After 60 steps walker 0 has gone 6
        // units, or 6 / 29 ≈ 0.207 radians. Walker 1 starts 0.3 radians ahead. The pose depends on
        // the step alone, so no error builds up and both worlds see the same walk.
        float angle = WalkSpeed * Step * static_cast<float>(step) / WalkerLanes[w] + w * 0.3f;
        return {OnRing(WalkerLanes[w], angle, 0), YawAt(angle)};
    }

    // Whether bag b is thrown at this step, and from where, how fast: above a walker, ahead along the track.
    static bool ThrowAt(int b, int step, Pose& from, btVector3& velocity) {
        // Bag 0 flies at steps 0, 90, 180, bag 1 at 81, 171, bag 9 at 9, 99: one throw every 9
        // steps. When the answer is false, from and velocity are left as they were, so callers
        // must not read them.
        if ((step + b * (ThrowPeriod / BagCount)) % ThrowPeriod != 0) return false;
        Pose walker = WalkerAt(b % 2, step);
        // Undoes YawAt, which is a plain negation, to get the walker's angle on the ring back.
        float angle = -walker.yaw;
        from = {walker.position + btVector3(0, 2.2f, 0), 0};
        // 9 units a second ahead against the walker's 6, 3 upwards, and -0.8, 0 or 0.8 outwards
        // depending on b % 3, so the bags spread over the track instead of following one path.
        velocity = Tangent(angle) * 9 + btVector3(0, 3, 0) + OnRing(1, angle, 0) * (b % 3 - 1) * 0.8f;
        return true;
    }
};

// Built once on first use and then shared, so the two worlds cannot be given different
// descriptions.
const Course& TheCourse() {
    static const Course course;
    return course;
}

btQuaternion YawRotation(float yaw) {
    return btQuaternion(btVector3(0, 1, 0), yaw);
}
Vector3 FromBt(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
Quaternion FromBt(const btQuaternion& q) {
    return Quaternion{q.x(), q.y(), q.z(), q.w()};
}

// --- Through our layer ---

struct OurWorld {
    // The scene owns the nodes and components; these pointers are good only until
    // SceneManager::Shutdown in the destructor.
    std::vector<Node*> walkers, bags;
    // Boxes, balls and bags, 50 in all. The kinematic walkers are left out, as they are in
    // RawWorld, so that the awake counts of the two sides compare.
    std::vector<Rigidbody*> bodies;

    static Node* Place(const char* name, const Pose& pose, int layer) {
        Node* node = Node::Create(name);
        node->SetPositionAndRotation(FromBt(pose.position), FromBt(YawRotation(pose.yaw)));
        node->SetLayer(layer);
        return node;
    }

    OurWorld() {
        // The scene and the physics world are global, so what an earlier benchmark left there has
        // to go before this one builds. For the same reason two OurWorld objects must not be alive
        // together.
        SceneManager::Shutdown();
        LayerMask::SetLayerName(Course::LayerCharacter, "Character");
        LayerMask::SetLayerName(Course::LayerBag, "Bag");
        const Course& course = TheCourse();
        for (const auto* list : {&course.track, &course.walls})
            for (const Course::Box& box : *list)
                Place("static", box.pose, 0)->AddComponent<BoxCollider>()->SetSize(FromBt(box.half * 2));
        for (const Course::Box& box : course.gates) {
            auto* collider = Place("gate", box.pose, 0)->AddComponent<BoxCollider>();
            collider->SetSize(FromBt(box.half * 2));
            collider->SetIsTrigger(true);
        }
        for (const Course::Box& box : course.boxes) {
            Node* node = Place("box", box.pose, Course::LayerBody);
            node->AddComponent<BoxCollider>()->SetSize(FromBt(box.half * 2));
            bodies.push_back(node->AddComponent<Rigidbody>());
        }
        for (const Course::Ball& ball : course.balls) {
            Node* node = Place("ball", ball.pose, Course::LayerBody);
            node->AddComponent<SphereCollider>()->SetRadius(ball.radius);
            bodies.push_back(node->AddComponent<Rigidbody>());
            bodies.back()->SetVelocity(FromBt(ball.velocity));
        }
        for (int w = 0; w < 2; ++w) {
            Node* node = Place("walker", Course::WalkerAt(w, 0), Course::LayerCharacter);
            auto* capsule = node->AddComponent<CapsuleCollider>();
            capsule->SetRadius(Course::CapsuleRadius);
            // The full height including both round ends. With a centre at 0.9 the capsule reaches
            // from y = 0 to 1.8, standing on the track.
            capsule->SetHeight(Course::CapsuleHeight);
            capsule->SetCenter(FromBt(course.capsuleCenter));
            Node* hand = Node::Create("hand", node);
            hand->SetLayer(Course::LayerCharacter);
            hand->SetLocalPosition(FromBt(course.handOffset));
            hand->AddComponent<BoxCollider>()->SetSize(FromBt(course.handHalf * 2));
            node->AddComponent<Rigidbody>()->SetIsKinematic(true);
            walkers.push_back(node);
        }
        for (int b = 0; b < Course::BagCount; ++b) {
            // The bags are parked one unit apart, more than their 0.4 diameter, so they do not
            // touch while waiting. Gravity is off below, so they stay there until StepOnce throws
            // them.
            Node* node = Place("bag", {{0, -50.0f - b, 0}, 0}, Course::LayerBag);  // below, until thrown
            node->AddComponent<SphereCollider>()->SetRadius(Course::BagRadius);
            auto* body = node->AddComponent<Rigidbody>();
            body->SetUseGravity(false);
            bodies.push_back(body);
            bags.push_back(node);
        }
    }
    ~OurWorld() { SceneManager::Shutdown(); }

    // Moves the walkers, throws the bags that are due, then simulates. The moves must come before
    // Simulate for the step to see them, and the order matches RawWorld::StepOnce so that both
    // sides do the same work.
    void StepOnce(int step) {
        for (int w = 0; w < 2; ++w) {
            Pose pose = Course::WalkerAt(w, step);
            walkers[w]->SetPositionAndRotation(FromBt(pose.position), FromBt(YawRotation(pose.yaw)));
        }
        for (int b = 0; b < Course::BagCount; ++b) {
            Pose from;
            btVector3 velocity;
            if (!Course::ThrowAt(b, step, from, velocity)) continue;
            bags[b]->SetPositionAndRotation(FromBt(from.position), Quaternion::Identity());
            auto* body = bags[b]->GetComponent<Rigidbody>();
            // Turned on at the first throw and left on, so a bag that has landed lies or rolls
            // like any other body until its next throw.
            body->SetUseGravity(true);
            body->SetVelocity(FromBt(velocity));
            // Clears the spin left from the previous flight, which would otherwise carry over into
            // this one.
            body->SetAngularVelocity(Vector3::Zero());
        }
        Physics::Simulate(Step);
    }

    int Awake() const {
        return static_cast<int>(
            std::count_if(bodies.begin(), bodies.end(), [](Rigidbody* b) { return !b->IsSleeping(); }));
    }
};

// --- Bullet directly, set up as our layer sets it up ---

// Our layer's pair filter: static geometry never meets itself, triggers meet anything that moves, solid
// pairs need a dynamic body.
struct SamePairFilter : btOverlapFilterCallback {
    // Bullet asks this for a broadphase pair before it gets a contact algorithm, so what is
    // refused here costs nothing in the narrowphase.
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override {
        if (!(proxy0->m_collisionFilterGroup & proxy1->m_collisionFilterMask) ||
            !(proxy1->m_collisionFilterGroup & proxy0->m_collisionFilterMask))
            return false;
        auto* a = static_cast<const btCollisionObject*>(proxy0->m_clientObject);
        auto* b = static_cast<const btCollisionObject*>(proxy1->m_clientObject);
        auto is = [](const btCollisionObject* o, int flag) { return (o->getCollisionFlags() & flag) != 0; };
        // Needs both flags absent: static and kinematic bodies are moved by nobody or by the
        // caller, and the solver cannot push either.
        auto dynamic = [&](const btCollisionObject* o) {
            return !is(o, btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
        };
        // Has to come before the trigger test. A gate is both static and without contact response,
        // so with the tests swapped each gate would pair with the track beneath it.
        if (is(a, btCollisionObject::CF_STATIC_OBJECT) && is(b, btCollisionObject::CF_STATIC_OBJECT))
            return false;
        if (is(a, btCollisionObject::CF_NO_CONTACT_RESPONSE) ||
            is(b, btCollisionObject::CF_NO_CONTACT_RESPONSE))
            return true;
        return dynamic(a) || dynamic(b);
    }
};

// Our layer's pool sizes for contact manifolds and pair algorithms.
btDefaultCollisionConstructionInfo SamePoolSizes() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 1024;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 1024;
    return info;
}

// The order of the members matters. The world is constructed from the four objects above it, so
// they must be declared first. Members are destroyed in reverse, so the collision objects go
// before the shapes they point to, and both go before the world; that is why the destructor takes
// the objects out of the world first.
struct RawWorld {
    btDefaultCollisionConfiguration configuration{SamePoolSizes()};
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    SamePairFilter filter;
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    std::vector<btRigidBody*> walkers, bags, bodies;

    static btTransform At(const Pose& pose) { return btTransform(YawRotation(pose.yaw), pose.position); }
    // One bit per layer: layer 8 gives 256 and layer 13 gives 8192. With AllLayers as the mask no
    // pair is refused by its group alone.
    static int Group(int layer) { return static_cast<int>(1u << layer); }
    static constexpr int AllLayers = -1;

    // The shape is owned by shapes and the pointer returned stays good while the vector grows,
    // since only the unique_ptr moves. Margins by this rule: the track's smallest half extent is
    // y, 0.25, giving min(0.04, 0.125) = 0.04; the walls' smallest is x, index 0, giving 0.001.
    btBoxShape* NewBox(const btVector3& half) {
        auto box = std::make_unique<btBoxShape>(half);
        // Exactly our layer's rule, which keys on the index of the smallest axis, not on its length.
        box->setMargin(std::min(btScalar(0.04), half.minAxis() > 0 ? half[half.minAxis()] * 0.5f : 0.001f));
        shapes.push_back(std::move(box));
        return static_cast<btBoxShape*>(shapes.back().get());
    }
    btSphereShape* NewSphere(float radius) {
        shapes.push_back(std::make_unique<btSphereShape>(radius));
        return static_cast<btSphereShape*>(shapes.back().get());
    }

    // Uses a bare btCollisionObject, not a rigid body, as nothing here moves. Shape, flags and
    // transform are set before the object is added, because adding computes its bounds and runs
    // the pair filter, which reads the flags.
    void AddStatic(const Course::Box& box, bool trigger) {
        auto object = std::make_unique<btCollisionObject>();
        object->setCollisionShape(NewBox(box.half));
        int flags = btCollisionObject::CF_STATIC_OBJECT;
        if (trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
        object->setCollisionFlags(flags);
        object->setFriction(0.6f);
        object->setWorldTransform(At(box.pose));
        world.addCollisionObject(object.get(), Group(0), AllLayers);
        objects.push_back(std::move(object));
    }

    // Makes a body of mass 1 and records it twice: objects owns it, bodies is the plain list that
    // Awake counts. There is no motion state, so the caller moves the body by setting its world
    // transform.
    btRigidBody* AddDynamic(btCollisionShape* shape, const Pose& pose, int layer) {
        btVector3 inertia;
        shape->calculateLocalInertia(1, inertia);
        btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, shape, inertia);
        info.m_friction = 0.6f;
        info.m_startWorldTransform = At(pose);
        auto body = std::make_unique<btRigidBody>(info);
        btVector3 low, high;
        shape->getAabb(btTransform::getIdentity(), low, high);
        btVector3 half = (high - low) * 0.5f;
        // Continuous collision is scaled to the body's thinnest half extent. For a bag of radius
        // 0.2 the sweep starts above 0.1 units of motion a step, with a swept sphere of 0.18. A
        // bag thrown at about 9.5 units a second moves 0.16 a step, so it is swept; a ball rolling
        // at 4 moves 0.07 against a threshold of 0.15 and is not.
        float smallest = std::max(0.001f, static_cast<float>(half[half.minAxis()]));
        body->setCcdMotionThreshold(smallest * 0.5f);
        body->setCcdSweptSphereRadius(smallest * 0.9f);
        // Bullet scales velocity by (1 - damping) to the power of the time step. With damping 1 -
        // e^-0.05 ≈ 0.0488 that comes to e^(-0.05 · dt), an exponential drag of 0.05 a second.
        body->setDamping(0, 1.0f - std::exp(-0.05f));  // drag 0, angular drag 0.05
        body->setGravity(world.getGravity());
        world.addRigidBody(body.get(), Group(layer), AllLayers);
        bodies.push_back(body.get());
        objects.push_back(std::move(body));
        return bodies.back();
    }

    RawWorld() {
        // Must be installed before the first object is added, since pairs are already formed while
        // objects go in.
        world.getPairCache()->setOverlapFilterCallback(&filter);
        world.setGravity(btVector3(0, -9.81f, 0));
        // Bullet then refreshes the bounds of active objects only. Sleeping and static ones keep
        // theirs, so code that moves a body by hand has to call updateSingleAabb, as StepOnce
        // does.
        world.setForceUpdateAllAabbs(false);
        const Course& course = TheCourse();
        for (const auto* list : {&course.track, &course.walls})
            for (const Course::Box& box : *list)
                AddStatic(box, false);
        for (const Course::Box& box : course.gates)
            AddStatic(box, true);
        for (const Course::Box& box : course.boxes)
            AddDynamic(NewBox(box.half), box.pose, Course::LayerBody);
        for (const Course::Ball& ball : course.balls)
            AddDynamic(NewSphere(ball.radius), ball.pose, Course::LayerBody)
                ->setLinearVelocity(ball.velocity);
        for (int w = 0; w < 2; ++w) {
            auto compound = std::make_unique<btCompoundShape>();
            // Bullet measures a capsule between the centres of its two end spheres, so the ends
            // are taken off: 1.8 - 2 · 0.3 = 1.2. The compound only points to its children, so the
            // capsule and the hand box are kept in shapes.
            shapes.push_back(std::make_unique<btCapsuleShape>(
                Course::CapsuleRadius, Course::CapsuleHeight - 2 * Course::CapsuleRadius));
            compound->addChildShape(btTransform(btQuaternion::getIdentity(), course.capsuleCenter),
                                    shapes.back().get());
            compound->addChildShape(btTransform(btQuaternion::getIdentity(), course.handOffset),
                                    NewBox(course.handHalf));
            btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, compound.get());
            info.m_friction = 0.6f;
            info.m_startWorldTransform = At(Course::WalkerAt(w, 0));
            shapes.push_back(std::move(compound));
            auto body = std::make_unique<btRigidBody>(info);
            body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
            // A walker is moved from outside and has no velocity of its own to keep it awake; this
            // stops Bullet from putting it to sleep.
            body->setActivationState(DISABLE_DEACTIVATION);
            world.addRigidBody(body.get(), Group(Course::LayerCharacter), AllLayers);
            walkers.push_back(body.get());
            objects.push_back(std::move(body));
        }
        // One sphere serves all the bags, as Bullet shapes hold no per-body state.
        btSphereShape* bag = NewSphere(Course::BagRadius);
        for (int b = 0; b < Course::BagCount; ++b) {
            btRigidBody* body = AddDynamic(bag, {{0, -50.0f - b, 0}, 0}, Course::LayerBag);
            // Done after AddDynamic, because adding a body to the world gives it the world's
            // gravity. The flag keeps the world from setting it again, and the zero takes away
            // what was already given.
            body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
            body->setGravity(btVector3(0, 0, 0));
            bags.push_back(body);
        }
    }
    // The objects are destroyed before the world, so the world has to let go of them here or its
    // own destructor would walk over freed bodies.
    ~RawWorld() {
        for (auto& object : objects)
            world.removeCollisionObject(object.get());
    }

    void StepOnce(int step) {
        for (int w = 0; w < 2; ++w) {
            walkers[w]->setWorldTransform(At(Course::WalkerAt(w, step)));
            // Gives the broadphase the new position straight away, so the step does not search for
            // pairs around the old one.
            world.updateSingleAabb(walkers[w]);
        }
        for (int b = 0; b < Course::BagCount; ++b) {
            Pose from;
            btVector3 velocity;
            if (!Course::ThrowAt(b, step, from, velocity)) continue;
            btRigidBody* bag = bags[b];
            // A teleport takes several steps in Bullet. The interpolation pose must follow the
            // real one, gravity must be restored on the body itself since clearing the flag does
            // not bring it back, and the body must be woken because setting a transform or
            // velocity leaves a sleeping one asleep. The bounds come last, from the final pose.
            bag->setWorldTransform(btTransform(btQuaternion::getIdentity(), from.position));
            bag->setInterpolationWorldTransform(bag->getWorldTransform());
            bag->setFlags(bag->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
            bag->setGravity(world.getGravity());
            bag->setLinearVelocity(velocity);
            bag->setAngularVelocity(btVector3(0, 0, 0));
            bag->activate(true);
            world.updateSingleAabb(bag);
        }
        // With zero substeps Bullet runs exactly one step of the given length and keeps no
        // leftover time, so one call here matches one Physics::Simulate.
        world.stepSimulation(Step, 0, Step);
    }

    int Awake() const {
        return static_cast<int>(
            std::count_if(bodies.begin(), bodies.end(), [](btRigidBody* b) { return b->isActive(); }));
    }
};

// Steps a world MeasuredSteps times after the warm-up; gives the mean step in microseconds and reports the
// main thread's allocations and the bodies awake per step (to show the world stays busy, alike on both
// sides).
template <class World>
double MeasureSteps(benchmark::State& state, World& world) {
    // The count runs on from the warm-up into the measured loop. Starting again from 0 would make
    // the walkers jump back and upset the rhythm of the throws.
    int step = 0;
    for (; step < WarmUpSteps; ++step)
        world.StepOnce(step);
    long long allocations = 0, awake = 0;
    double micros = 0;
    for (auto _ : state) {
        long long before = AllocationCounter::Allocations.load(std::memory_order_relaxed);
        // The thread's own clock is read tightly around StepOnce, so Awake and the allocation
        // counter stay out of the returned mean. The time that the benchmark library prints covers
        // the whole loop body, so the two figures differ.
        double start = bench::ThreadSeconds();
        world.StepOnce(step++);
        micros += (bench::ThreadSeconds() - start) * 1e6;
        allocations += AllocationCounter::Allocations.load(std::memory_order_relaxed) - before;
        awake += world.Awake();
    }
    auto steps = static_cast<double>(state.iterations());
    // Without the counting allocator the difference would be a misleading zero, so the counter is
    // left out.
    if (AllocationCounter::Installed())
        state.counters["allocs_per_step"] = static_cast<double>(allocations) / steps;
    state.counters["awake_bodies"] = static_cast<double>(awake) / steps;
    return micros / steps;
}

// Stays 0 when the Bullet benchmark has not run, for example when filtered out; the ratio is then
// not reported. Benchmarks run in the order they are registered, so the Bullet one must stay above
// ours.
double g_bulletStep = 0;  // the peer's mean step, from the same run

void BM_StepBulletDirectly(benchmark::State& state) {
    RawWorld world;
    g_bulletStep = MeasureSteps(state, world);
}
BENCHMARK(BM_StepBulletDirectly)->Unit(benchmark::kMicrosecond)->Iterations(MeasuredSteps);

void BM_StepOurLayer(benchmark::State& state) {
    OurWorld world;
    double step = MeasureSteps(state, world);
    if (g_bulletStep > 0) state.counters["ratio_to_bullet"] = step / g_bulletStep;
}
BENCHMARK(BM_StepOurLayer)->Unit(benchmark::kMicrosecond)->Iterations(MeasuredSteps);

// --- Queries: the tap ray onto the track, the NPC's sweep and search, each against Bullet asked alike ---

// Where the i-th query of a sequence starts and looks: round the ring, from above, slightly ahead.
struct Probe {
    btVector3 origin, direction;
    explicit Probe(int i) {
        // 170 different angles, about 17 to a lap, since 17 · 0.37 = 6.29 is just over 2π. Each
        // lap is therefore shifted a little and hits new places. Numbering starts at 0 on both
        // sides, so they are asked the same questions in the same order.
        float angle = 0.37f * static_cast<float>(i % 170);
        origin = Course::OnRing(Course::Radius, angle, 8);
        // Not of unit length, which is why the Bullet queries normalise it before multiplying by
        // the range of 30. Falling 8 units to the track moves the ray 2.4 along it, well within
        // range.
        direction = Course::Tangent(angle) * 0.3f + btVector3(0.05f, -1, 0);
    }
};

// The world is not stepped here, so the queries meet it as built, with the bags still parked below
// the track.
template <class Query>
double MeasureQueries(benchmark::State& state, Query query) {
    long long allocations = 0;
    int i = 0;
    // The clock is read once around the whole loop, unlike in MeasureSteps, because reading it for
    // each query would weigh heavily on such short calls. Building the probe and reading the
    // allocation counter are thus included, equally on both sides.
    double start = bench::ThreadSeconds();
    for (auto _ : state) {
        long long before = AllocationCounter::Allocations.load(std::memory_order_relaxed);
        // Keeps the compiler from dropping a query whose result is not used otherwise.
        benchmark::DoNotOptimize(query(Probe(i++)));
        allocations += AllocationCounter::Allocations.load(std::memory_order_relaxed) - before;
    }
    double nanos = (bench::ThreadSeconds() - start) * 1e9;
    auto count = static_cast<double>(state.iterations());
    if (AllocationCounter::Installed())
        state.counters["allocs_per_query"] = static_cast<double>(allocations) / count;
    return nanos / count;
}

double g_bulletRay = 0, g_bulletSweep = 0, g_bulletOverlap = 0;

void BM_RaycastBulletDirectly(benchmark::State& state) {
    RawWorld raw;
    g_bulletRay = MeasureQueries(state, [&](const Probe& p) {
        btVector3 to = p.origin + p.direction.normalized() * 30;
        btCollisionWorld::ClosestRayResultCallback callback(p.origin, to);
        raw.world.rayTest(p.origin, to, callback);
        return callback.hasHit();
    });
}
BENCHMARK(BM_RaycastBulletDirectly);

void BM_RaycastOurLayer(benchmark::State& state) {
    OurWorld world;
    RaycastHit hit;
    double nanos = MeasureQueries(state, [&](const Probe& p) {
        return Physics::Raycast(FromBt(p.origin), FromBt(p.direction), hit, 30);
    });
    if (g_bulletRay > 0) state.counters["ratio_to_bullet"] = nanos / g_bulletRay;
}
BENCHMARK(BM_RaycastOurLayer);

void BM_SphereCastBulletDirectly(benchmark::State& state) {
    RawWorld raw;
    // The radius and the range of 30 are written out again in the benchmark of our layer; change
    // them in both or the ratio compares different sweeps.
    btSphereShape sphere(0.2f);
    g_bulletSweep = MeasureQueries(state, [&](const Probe& p) {
        btVector3 to = p.origin + p.direction.normalized() * 30;
        btCollisionWorld::ClosestConvexResultCallback callback(p.origin, to);
        raw.world.convexSweepTest(&sphere, btTransform(btQuaternion::getIdentity(), p.origin),
                                  btTransform(btQuaternion::getIdentity(), to), callback);
        return callback.hasHit();
    });
}
BENCHMARK(BM_SphereCastBulletDirectly);

void BM_SphereCastOurLayer(benchmark::State& state) {
    OurWorld world;
    RaycastHit hit;
    double nanos = MeasureQueries(state, [&](const Probe& p) {
        return Physics::SphereCast(FromBt(p.origin), 0.2f, FromBt(p.direction), hit, 30);
    });
    if (g_bulletSweep > 0) state.counters["ratio_to_bullet"] = nanos / g_bulletSweep;
}
BENCHMARK(BM_SphereCastOurLayer);

// The NPC's search: everything within 6 units of a point on the track.
struct Touching : btCollisionWorld::ContactResultCallback {
    std::vector<const btCollisionObject*> found;
    // Called once per contact point, so an object touching at several points is added several
    // times; the caller sorts and removes the duplicates.
    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* a, int, int,
                             const btCollisionObjectWrapper* b, int, int) override {
        // Bullet also reports points that are close but still apart, with a distance of zero or
        // more. Only real overlap counts. The query sphere may arrive as either side of the pair,
        // so the other one is picked by comparing with query.
        if (point.getDistance() < 0)
            found.push_back(a->getCollisionObject() == query ? b->getCollisionObject()
                                                             : a->getCollisionObject());
        return 0;
    }
    // Must be set before contactTest, or the comparison above cannot tell the query sphere from
    // what it touches.
    const btCollisionObject* query = nullptr;
};

void BM_OverlapSphereBulletDirectly(benchmark::State& state) {
    RawWorld raw;
    btSphereShape sphere(6);
    btCollisionObject query;
    query.setCollisionShape(&sphere);
    Touching callback;
    callback.query = &query;
    g_bulletOverlap = MeasureQueries(state, [&](const Probe& p) {
        // Probes start 8 units up, so taking 8 off puts the sphere's centre on the track's
        // surface.
        query.setWorldTransform(btTransform(btQuaternion::getIdentity(), p.origin - btVector3(0, 8, 0)));
        // Clearing keeps the vector's capacity, so after the first few queries the results fit
        // without a new allocation.
        callback.found.clear();
        raw.world.contactTest(&query, callback);
        std::sort(callback.found.begin(), callback.found.end());
        callback.found.erase(std::unique(callback.found.begin(), callback.found.end()), callback.found.end());
        return callback.found.size();
    });
}
BENCHMARK(BM_OverlapSphereBulletDirectly);

void BM_OverlapSphereOurLayer(benchmark::State& state) {
    OurWorld world;
    std::vector<Collider*> found;
    double nanos = MeasureQueries(state, [&](const Probe& p) {
        // The same centre and the same radius of 6 as on the Bullet side, with found kept across
        // queries so that its storage can be reused.
        Physics::OverlapSphere(FromBt(p.origin) - Vector3(0, 8, 0), 6, found);
        return found.size();
    });
    if (g_bulletOverlap > 0) state.counters["ratio_to_bullet"] = nanos / g_bulletOverlap;
}
BENCHMARK(BM_OverlapSphereOurLayer);

}  // namespace

BENCHMARK_MAIN();
