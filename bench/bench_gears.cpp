// Frame cost of 30 revealed gears in motion (doors, turntables, handrails, exchange stands and lifters,
// six of each, every one with its hit collider in the physics world), headless, and the heap
// allocations a steady frame makes (counted by replacing the global allocator). Each benchmark hits
// every gear first, outside the timing, so the frames measured are frames of turning and lifting.
#include "platform/engine/AllocationHooks.h"
#include "gameplay/GameplayComponents.h"
#include "gameplay/pickup/FoodBaseController.h"
#include "gears/DoorController.h"
#include "gears/ExchangeSideController.h"
#include "gears/GearComponents.h"
#include "gears/HandrailController.h"
#include "gears/LifterController.h"
#include "gears/TurntableController.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/scene/Node.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Time.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using namespace platform;

// A gear as level content lays it out: a root, the gear's node with marks and hit collider, and the parts.
template <class Gear>
Gear* Build(const char* name, float x, float z, const std::vector<const char*>& parts) {
    Node* root = Node::Create(name);
    root->SetPosition({x, 0, z});
    for (const char* path : parts) {
        Node* parent = root;
        std::string_view rest = path;
        for (std::size_t slash; (slash = rest.find('/')) != std::string_view::npos;
             rest.remove_prefix(slash + 1))
            parent = parent->Find(rest.substr(0, slash));
        Node::Create(std::string(rest), parent);
    }
    Node* node = Node::Create("Gear", root);
    node->SetLayer(9);
    node->SetPosition({x, 1, z});
    Node::Create("Green", node);
    Node::Create("Red", node);
    node->AddComponent<BoxCollider>()->SetSize({2, 2, 0.4f});
    return node->AddComponent<Gear>();
}

std::vector<BaseController*> BuildTrack() {
    SceneManager::Shutdown();
    Time::Reset();
    Time::SetFixedFrameDelta(1.0 / 60.0);
    Node::Create("Player");
    std::vector<BaseController*> gears;
    SceneManager::BeginConstruction();
    for (int i = 0; i < 6; ++i) {
        float z = 4.0f + i * 6.0f;
        gears.push_back(Build<DoorController>("Door", -2, z, {"DoorNode"}));
        auto* turntable = Build<TurntableController>("Turntable", 2, z, {"Cylinder", "Cylinder/FoodNode"});
        turntable->Stand = MarkStand::Npc;
        gears.push_back(turntable);
        gears.push_back(Build<HandrailController>("Handrail", 0, z + 1, {"Pole"}));
        gears.push_back(
            Build<ExchangeSideController>("Exchange", -4, z + 2,
                                          {"Cylinder", "Cylinder/LeftNode", "Cylinder/LeftNode/ClothPoint",
                                           "Cylinder/RightNode", "Cylinder/RightNode/ClothPoint", "Temp"}));
        Node* lifterRoot = Node::Create("Lifter");
        lifterRoot->SetPosition({4, 0, z + 2});
        Node::Create("UpPos", lifterRoot)->SetLocalPosition({0, 4, 0});
        Node::Create("DownPos", lifterRoot)->SetLocalPosition({0, 0.5f, 0});
        Node* lifterNode = Node::Create("Gear", lifterRoot);
        lifterNode->SetLayer(9);
        Node::Create("Green", lifterNode);
        Node::Create("Red", lifterNode);
        lifterNode->AddComponent<BoxCollider>()->SetSize({2, 0.3f, 2});
        Node* food = Node::Create("Food", lifterNode);
        food->AddComponent<FoodBaseController>();
        auto* lifter = lifterNode->AddComponent<LifterController>();
        lifter->FoodPrefab = food;
        gears.push_back(lifter);
    }
    SceneManager::EndConstruction();
    for (int i = 0; i < 70; ++i)  // past the first one-second check: every gear is shown
        Engine::RunFrame(0);
    return gears;
}

void HitAll(const std::vector<BaseController*>& gears) {
    for (BaseController* gear : gears)
        gear->CollisionEnterFunc(Collision{});
}

void BM_ThirtyGearsInMotion(benchmark::State& state) {
    Log::SetMinimumLevel(LogLevel::Error);
    GameplayComponents::Register();
    GearComponents::Register();
    std::vector<BaseController*> gears = BuildTrack();
    long long allocations = 0;
    int frame = 0;
    for (auto _ : state) {
        if (frame++ % 20 == 0) {
            // A fresh swing every third of a second, outside the timing (the hit's sound and effect
            // are not frame cost).
            state.PauseTiming();
            HitAll(gears);
            Engine::RunFrame(0);
            state.ResumeTiming();
        }
        long long before = AllocationCounter::Allocations.load(std::memory_order_relaxed);
        Engine::RunFrame(0);
        allocations += AllocationCounter::Allocations.load(std::memory_order_relaxed) - before;
    }
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations) / state.iterations());
    SceneManager::Shutdown();
}
BENCHMARK(BM_ThirtyGearsInMotion)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
