// Cost of one event-bus send reaching ten listeners, as the HUD's love refresh does, against its peer:
// the same ten member functions called through a plain vector of std::function (no name lookup, no
// type check, no snapshot). Each send reports its ratio to the peer and the main thread's allocations.
#include "bench/ThreadClock.h"
#include "core/define/ControllerType.h"
#include "core/event/EventListenerManager.h"
#include "platform/engine/AllocationHooks.h"

#include <benchmark/benchmark.h>

#include <array>
#include <functional>
#include <vector>

namespace {

struct Listener {
    float Total = 0;
    void OnRefreshLove(ControllerType /*who*/, float value) { Total += value; }
    void OnStart() { Total += 1; }
};

double g_directCall = 0;  // the peer's mean, in nanoseconds

// Runs send as often as the benchmark asks; reports allocations and the ratio to the peer.
template <class Send>
double Measure(benchmark::State& state, Send send) {
    const long long before = platform::AllocationCounter::Allocations.load();
    double start = bench::ThreadSeconds();
    for (auto _ : state)
        send();
    double nanos = (bench::ThreadSeconds() - start) * 1e9;
    nanos /= static_cast<double>(state.iterations());
    if (platform::AllocationCounter::Installed())
        state.counters["allocs_per_send"] =
            static_cast<double>(platform::AllocationCounter::Allocations.load() - before) /
            static_cast<double>(state.iterations());
    if (g_directCall > 0) state.counters["ratio_to_direct"] = nanos / g_directCall;
    return nanos;
}

void BM_DirectCallsTenListeners(benchmark::State& state) {
    std::array<Listener, 10> listeners;
    std::vector<std::function<void(ControllerType, float)>> calls;
    for (Listener& listener : listeners)
        calls.emplace_back([&listener](ControllerType who, float v) { listener.OnRefreshLove(who, v); });
    g_directCall = 0;  // the peer has no ratio of its own
    g_directCall = Measure(state, [&] {
        for (const auto& call : calls)
            call(ControllerType::Npc, 55.0f);
    });
    benchmark::DoNotOptimize(listeners[9].Total);
}
BENCHMARK(BM_DirectCallsTenListeners);

void BM_SendEventTenListenersTwoArguments(benchmark::State& state) {
    std::array<Listener, 10> listeners;
    for (Listener& listener : listeners)
        EventListenerManager::RegisterEventListener(&listener, "BenchRefreshLove", &Listener::OnRefreshLove);
    Measure(state, [] { EventListenerManager::SendEvent("BenchRefreshLove", ControllerType::Npc, 55.0f); });
    benchmark::DoNotOptimize(listeners[9].Total);
    for (Listener& listener : listeners)
        EventListenerManager::UnregisterEventListener(&listener, "BenchRefreshLove");
}
BENCHMARK(BM_SendEventTenListenersTwoArguments);

void BM_SendEventTenListenersNoArguments(benchmark::State& state) {
    std::array<Listener, 10> listeners;
    for (Listener& listener : listeners)
        EventListenerManager::RegisterEventListener(&listener, "BenchStart", &Listener::OnStart);
    Measure(state, [] { EventListenerManager::SendEvent("BenchStart"); });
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
    Measure(state, [] { EventListenerManager::SendEvent("BenchMismatch", 2, 55.0f); });
    benchmark::DoNotOptimize(listeners[9].Total);
    for (Listener& listener : listeners)
        EventListenerManager::UnregisterEventListener(&listener, "BenchMismatch");
}
BENCHMARK(BM_SendEventTenMismatchedListeners);

}  // namespace

BENCHMARK_MAIN();
