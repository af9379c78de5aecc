// Frame cost of the scene: hooks over 1,000 nodes with 3 components each, and the heap allocations a
// steady frame makes (counted by replacing the global allocator).
#include "platform/engine/AllocationHooks.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/scene/Component.h"
#include "platform/scene/Node.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Time.h"

#include <benchmark/benchmark.h>

namespace {

using namespace platform;

// Small per-frame work so the hooks are not empty.
class Spinner : public Component {
public:
    void Update() override { angle_ += Time::DeltaTime() * 90.0f; }
    void LateUpdate() override { ++frames_; }
    float angle_ = 0;
    int frames_ = 0;
};

class Counter : public Component {
public:
    void Update() override { ++count_; }
    int count_ = 0;
};

class Idle : public Component {};

void BuildScene(int nodes) {
    SceneManager::Shutdown();
    Time::Reset();
    Time::SetFixedFrameDelta(1.0 / 60.0);
    for (int i = 0; i < nodes; ++i) {
        Node* node = Node::Create("node");
        node->AddComponent<Spinner>();
        node->AddComponent<Counter>();
        node->AddComponent<Idle>();
    }
    Engine::RunFrame(0);  // Start hooks
}

void BM_FrameHooks1000Nodes(benchmark::State& state) {
    BuildScene(1000);
    for (int i = 0; i < 10; ++i)
        Engine::RunFrame(0);
    long long before = AllocationCounter::Allocations.load();
    for (auto _ : state)
        Engine::RunFrame(0);
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(AllocationCounter::Allocations.load() - before) / state.iterations());
    SceneManager::Shutdown();
}
BENCHMARK(BM_FrameHooks1000Nodes)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
