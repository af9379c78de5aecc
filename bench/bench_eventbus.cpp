// Cost of one event-bus send reaching ten listeners, as the HUD's love refresh does.
#include "core/define/ControllerType.h"
#include "core/event/EventListenerManager.h"

#include <benchmark/benchmark.h>

#include <array>

namespace {

struct Listener {
    float Total = 0;
    void OnRefreshLove(ControllerType /*who*/, float value) { Total += value; }
    void OnStart() { Total += 1; }
};

void BM_SendEventTenListenersTwoArguments(benchmark::State& state) {
    std::array<Listener, 10> listeners;
    for (Listener& listener : listeners)
        EventListenerManager::RegisterEventListener(&listener, "BenchRefreshLove", &Listener::OnRefreshLove);
    for (auto _ : state)
        EventListenerManager::SendEvent("BenchRefreshLove", ControllerType::Npc, 55.0f);
    benchmark::DoNotOptimize(listeners[9].Total);
    for (Listener& listener : listeners)
        EventListenerManager::UnregisterEventListener(&listener, "BenchRefreshLove");
}
BENCHMARK(BM_SendEventTenListenersTwoArguments);

void BM_SendEventTenListenersNoArguments(benchmark::State& state) {
    std::array<Listener, 10> listeners;
    for (Listener& listener : listeners)
        EventListenerManager::RegisterEventListener(&listener, "BenchStart", &Listener::OnStart);
    for (auto _ : state)
        EventListenerManager::SendEvent("BenchStart");
    benchmark::DoNotOptimize(listeners[9].Total);
    for (Listener& listener : listeners)
        EventListenerManager::UnregisterEventListener(&listener, "BenchStart");
}
BENCHMARK(BM_SendEventTenListenersNoArguments);

// Ten listeners of other argument types under the same name: the send only skips them.
void BM_SendEventTenMismatchedListeners(benchmark::State& state) {
    std::array<Listener, 10> listeners;
    for (Listener& listener : listeners)
        EventListenerManager::RegisterEventListener(&listener, "BenchMismatch", &Listener::OnRefreshLove);
    for (auto _ : state)
        EventListenerManager::SendEvent("BenchMismatch", 2, 55.0f);
    benchmark::DoNotOptimize(listeners[9].Total);
    for (Listener& listener : listeners)
        EventListenerManager::UnregisterEventListener(&listener, "BenchMismatch");
}
BENCHMARK(BM_SendEventTenMismatchedListeners);

}  // namespace

BENCHMARK_MAIN();
