// BetterList.Add against std::vector::push_back, one million ints per iteration. The list is released at
// the end of each iteration, so from the second iteration on every growth step takes a pooled buffer.
#include "base/collections/BetterList.h"
#include "platform/time/Time.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

constexpr int kCount = 1'000'000;

void BM_BetterListAdd(benchmark::State& state) {
    platform::Time::BeginFrame(0);
    QZFramework::BetterList<int> list;
    for (auto _ : state) {
        for (int i = 0; i < kCount; ++i)
            list.Add(i);
        benchmark::DoNotOptimize(list.buffer.data());
        list.Release();
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_BetterListAdd)->Unit(benchmark::kMillisecond);

void BM_VectorPushBack(benchmark::State& state) {
    for (auto _ : state) {
        std::vector<int> vector;
        for (int i = 0; i < kCount; ++i)
            vector.push_back(i);
        benchmark::DoNotOptimize(vector.data());
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_VectorPushBack)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
