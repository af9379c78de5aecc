// One fixed step of a level-sized world through our physics layer against the same world stepped by
// Bullet directly, and the cost of the queries the game makes in that world.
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

#include <chrono>
#include <memory>
#include <vector>

using namespace platform;

namespace {

constexpr int StaticCount = 200;
constexpr int BodyCount = 30;
constexpr int TriggerCount = 40;
constexpr float Step = 0.02f;
constexpr float WalkSpeed = 6.0f;

// The level, as plain numbers both worlds are built from: a 400-unit track of static parts, triggers
// along it, bodies dropped onto it and two characters walking its length.
struct Level {
    struct Box {
        btVector3 position, half;
    };
    std::vector<Box> statics, triggers;
    std::vector<btVector3> bodies;

    Level() {
        for (int i = 0; i < StaticCount; ++i) {
            float z = i * 2.0f;
            if (i % 2 == 0)
                statics.push_back({{0, -0.5f, z}, {3, 0.5f, 1}});  // track segment
            else
                statics.push_back(
                    {{(i % 4 == 1) ? -1.5f : 1.5f, 1.0f, z}, {0.5f, 1.0f, 0.025f}});  // thin gear part
        }
        for (int i = 0; i < TriggerCount; ++i)
            triggers.push_back({{(i % 2) ? -1.0f : 1.0f, 0.5f, 5.0f + i * 9.0f}, {0.5f, 0.5f, 0.5f}});
        for (int i = 0; i < BodyCount; ++i)
            bodies.push_back({(i % 3) - 1.0f, 1.0f + (i % 5) * 0.5f, 3.0f + i * 12.0f});
    }
};

const Level& TheLevel() {
    static Level level;
    return level;
}

Vector3 FromBt(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}

// --- Through our layer ---

struct OurWorld {
    std::vector<Node*> characters;

    OurWorld() {
        SceneManager::Shutdown();
        LayerMask::SetLayerName(9, "Barrier");
        const Level& level = TheLevel();
        for (const auto& box : level.statics) {
            Node* node = Node::Create("static");
            node->SetPosition(FromBt(box.position));
            node->SetLayer(9);
            node->AddComponent<BoxCollider>()->SetSize(FromBt(box.half * 2));
        }
        for (const auto& box : level.triggers) {
            Node* node = Node::Create("trigger");
            node->SetPosition(FromBt(box.position));
            auto* collider = node->AddComponent<BoxCollider>();
            collider->SetSize(FromBt(box.half * 2));
            collider->SetIsTrigger(true);
        }
        for (const btVector3& position : level.bodies) {
            Node* node = Node::Create("body");
            node->SetPosition(FromBt(position));
            node->AddComponent<SphereCollider>()->SetRadius(0.2f);
            node->AddComponent<Rigidbody>()->SetVelocity({0, 0, 1});
        }
        for (float x : {-1.0f, 1.0f}) {
            Node* node = Node::Create("character");
            node->SetPosition({x, 0, 0});
            auto* capsule = node->AddComponent<CapsuleCollider>();
            capsule->SetRadius(0.3f);
            capsule->SetHeight(1.8f);
            capsule->SetCenter({0, 0.9f, 0});
            node->AddComponent<Rigidbody>()->SetIsKinematic(true);
            characters.push_back(node);
        }
        for (int i = 0; i < 100; ++i)
            StepOnce();  // let the bodies settle
    }
    ~OurWorld() { SceneManager::Shutdown(); }

    void StepOnce() {
        for (Node* character : characters) {
            Vector3 position = character->Position();
            position.z = position.z > 400 ? 0 : position.z + WalkSpeed * Step;
            character->SetPosition(position);
        }
        Physics::Simulate(Step);
    }
};

// --- Bullet directly ---

struct RawWorld {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    std::vector<std::unique_ptr<btCollisionShape>> shapes;
    std::vector<std::unique_ptr<btCollisionObject>> objects;
    std::vector<btRigidBody*> characters;

    btCollisionObject* AddStatic(const Level::Box& box, bool trigger) {
        shapes.push_back(std::make_unique<btBoxShape>(box.half));
        auto object = std::make_unique<btCollisionObject>();
        object->setCollisionShape(shapes.back().get());
        object->setWorldTransform(btTransform(btQuaternion::getIdentity(), box.position));
        if (trigger)
            object->setCollisionFlags(object->getCollisionFlags() |
                                      btCollisionObject::CF_NO_CONTACT_RESPONSE);
        world.addCollisionObject(object.get(), btBroadphaseProxy::StaticFilter,
                                 btBroadphaseProxy::AllFilter ^ btBroadphaseProxy::StaticFilter);
        objects.push_back(std::move(object));
        return objects.back().get();
    }

    RawWorld() {
        world.setGravity(btVector3(0, -9.81f, 0));
        const Level& level = TheLevel();
        for (const auto& box : level.statics)
            AddStatic(box, false);
        for (const auto& box : level.triggers)
            AddStatic(box, true);
        shapes.push_back(std::make_unique<btSphereShape>(0.2f));
        btCollisionShape* sphere = shapes.back().get();
        for (const btVector3& position : level.bodies) {
            btVector3 inertia;
            sphere->calculateLocalInertia(1, inertia);
            btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, sphere, inertia);
            info.m_startWorldTransform = btTransform(btQuaternion::getIdentity(), position);
            auto body = std::make_unique<btRigidBody>(info);
            body->setLinearVelocity(btVector3(0, 0, 1));
            body->setCcdMotionThreshold(0.1f);
            body->setCcdSweptSphereRadius(0.18f);
            world.addRigidBody(body.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
            objects.push_back(std::move(body));
        }
        shapes.push_back(std::make_unique<btCapsuleShape>(0.3f, 1.2f));
        btCollisionShape* capsule = shapes.back().get();
        for (float x : {-1.0f, 1.0f}) {
            btRigidBody::btRigidBodyConstructionInfo info(0, nullptr, capsule);
            info.m_startWorldTransform = btTransform(btQuaternion::getIdentity(), btVector3(x, 0.9f, 0));
            auto body = std::make_unique<btRigidBody>(info);
            body->setCollisionFlags(body->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
            body->setActivationState(DISABLE_DEACTIVATION);
            // As a moving body, so it meets the static triggers as ours does.
            world.addRigidBody(body.get(), btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
            characters.push_back(body.get());
            objects.push_back(std::move(body));
        }
        for (int i = 0; i < 100; ++i)
            StepOnce();
    }
    ~RawWorld() {
        for (auto& object : objects)
            world.removeCollisionObject(object.get());
    }

    void StepOnce() {
        for (btRigidBody* character : characters) {
            btTransform pose = character->getWorldTransform();
            btVector3 origin = pose.getOrigin();
            origin.setZ(origin.z() > 400 ? 0 : origin.z() + WalkSpeed * Step);
            pose.setOrigin(origin);
            character->setWorldTransform(pose);
        }
        world.stepSimulation(Step, 0, Step);
    }
};

// Steps the world as often as the benchmark asks; gives the mean step in microseconds and reports the
// main thread's allocations per step.
template <class World>
double MeasureSteps(benchmark::State& state, World& world) {
    long long allocations = 0;
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        long long before = AllocationCounter::Allocations.load(std::memory_order_relaxed);
        world.StepOnce();
        allocations += AllocationCounter::Allocations.load(std::memory_order_relaxed) - before;
    }
    double micros = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
    auto steps = static_cast<double>(state.iterations());
    if (AllocationCounter::Installed()) state.counters["allocs_per_step"] = static_cast<double>(allocations) / steps;
    return micros / steps;
}

double g_bulletStep = 0;  // the peer's mean step, from the same run

void BM_StepBulletDirectly(benchmark::State& state) {
    RawWorld world;
    g_bulletStep = MeasureSteps(state, world);
}
BENCHMARK(BM_StepBulletDirectly)->Unit(benchmark::kMicrosecond);

void BM_StepOurLayer(benchmark::State& state) {
    OurWorld world;
    double step = MeasureSteps(state, world);
    if (g_bulletStep > 0) state.counters["ratio_to_bullet"] = step / g_bulletStep;
}
BENCHMARK(BM_StepOurLayer)->Unit(benchmark::kMicrosecond);

void BM_Raycast(benchmark::State& state) {
    OurWorld world;
    std::uint32_t mask = LayerMask::GetMask("Barrier");
    RaycastHit hit;
    float z = 0;
    for (auto _ : state) {
        z = z > 380 ? 0 : z + 1.3f;
        benchmark::DoNotOptimize(Physics::Raycast({0, 8, z}, {0.1f, -0.6f, 1}, hit, Physics::Infinity, mask));
    }
}
BENCHMARK(BM_Raycast);

void BM_SphereCast(benchmark::State& state) {
    OurWorld world;
    std::uint32_t mask = LayerMask::GetMask("Barrier");
    RaycastHit hit;
    float z = 0;
    for (auto _ : state) {
        z = z > 380 ? 0 : z + 1.3f;
        benchmark::DoNotOptimize(Physics::SphereCast({0, 1, z}, 0.2f, {0, 0, 1}, hit, 30, mask));
    }
}
BENCHMARK(BM_SphereCast);

void BM_OverlapSphere(benchmark::State& state) {
    OurWorld world;
    std::uint32_t mask = LayerMask::GetMask("Barrier");
    float z = 0;
    for (auto _ : state) {
        z = z > 380 ? 0 : z + 1.3f;
        benchmark::DoNotOptimize(Physics::OverlapSphere({0, 0, z}, 22.0f, mask));
    }
}
BENCHMARK(BM_OverlapSphere);

}  // namespace

BENCHMARK_MAIN();
