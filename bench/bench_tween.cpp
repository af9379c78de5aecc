// Frame cost of the tween facility: 1,000 running tweens (node moves, scales and float values) advanced
// in one frame's Tweens phase.
#include "platform/engine/Engine.h"
#include "platform/scene/Node.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Time.h"
#include "platform/tween/NodeTweens.h"
#include "platform/tween/TweenRegistry.h"
#include "platform/tween/Tweens.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

using namespace platform;

void BM_Update1000Tweens(benchmark::State& state) {
    SceneManager::Shutdown();
    Time::Reset();
    Time::SetFixedFrameDelta(1.0 / 60.0);
    Tweens::KillAll();
    std::vector<float> values(400);
    for (int i = 0; i < 300; ++i) {
        Node* node = Node::Create("node");
        NodeTweens::MoveLocal(*node, {1, 2, 3}, 10).SetLoops(-1, LoopType::Yoyo);
        NodeTweens::Scale(*node, 2.0f, 10).SetLoops(-1, LoopType::Yoyo).SetEase(Ease::OutBack);
    }
    for (float& value : values)
        Tweens::To<float>([&value] { return value; }, [&value](float v) { value = v; }, 1.0f, 10)
            .SetLoops(-1, LoopType::Restart)
            .SetEase(Ease::InOutSine);
    Engine::RunFrame(0);
    TweenRegistry& registry = TweenRegistry::Instance();
    for (auto _ : state) {
        Time::BeginFrame(0);  // advance the clock; the Tweens phase alone is measured
        registry.Update();
    }
    state.counters["tweens"] = static_cast<double>(Tweens::ActiveCount());
    Tweens::KillAll();
    SceneManager::Shutdown();
}
BENCHMARK(BM_Update1000Tweens)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
