// BetterList.Add against std::vector::push_back, one million ints per iteration, in two pairs that do the
// same work on both sides:
// - refill: the list is cleared and filled again, its buffer kept (vector: clear, capacity kept);
// - regrow: the list hands its buffer back to the pool and grows again through pooled buffers (vector:
//   a new vector grows through the heap, with glibc told to keep freed memory, so both sides reuse warm
//   memory rather than ask the kernel for fresh pages each time).
// The vector runs first; the list reports its time as a ratio to the vector's from the same run.
#include "base/collections/BetterList.h"
#include "bench/ThreadClock.h"
#include "platform/time/Time.h"

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <vector>

namespace {

constexpr int kCount = 1'000'000;

double g_vectorRefill = 0, g_vectorRegrow = 0;  // mean iteration of the peers, in seconds

template <class Body>
double MeanSeconds(benchmark::State& state, Body body) {
    double start = bench::ThreadSeconds();
    for (auto _ : state)
        body();
    state.SetItemsProcessed(state.iterations() * kCount);
    return (bench::ThreadSeconds() - start) / static_cast<double>(state.iterations());
}

void KeepFreedMemory() {
    static const bool done = [] {
        mallopt(M_MMAP_THRESHOLD, 256 * 1024 * 1024);
        mallopt(M_TRIM_THRESHOLD, 512 * 1024 * 1024);
        return true;
    }();
    (void)done;
}

void BM_VectorRefill(benchmark::State& state) {
    std::vector<int> vector;
    vector.reserve(kCount);
    g_vectorRefill = MeanSeconds(state, [&] {
        vector.clear();
        for (int i = 0; i < kCount; ++i)
            vector.push_back(i);
        benchmark::DoNotOptimize(vector.data());
    });
}
BENCHMARK(BM_VectorRefill)->Unit(benchmark::kMillisecond);

void BM_BetterListRefill(benchmark::State& state) {
    platform::Time::BeginFrame(0);
    QZFramework::BetterList<int> list;
    list.Reserve(kCount);
    double seconds = MeanSeconds(state, [&] {
        list.Clear();
        for (int i = 0; i < kCount; ++i)
            list.Add(i);
        benchmark::DoNotOptimize(list.buffer.data());
    });
    list.Release();
    if (g_vectorRefill > 0) state.counters["ratio_to_vector"] = seconds / g_vectorRefill;
}
BENCHMARK(BM_BetterListRefill)->Unit(benchmark::kMillisecond);

void BM_VectorRegrow(benchmark::State& state) {
    KeepFreedMemory();
    g_vectorRegrow = MeanSeconds(state, [] {
        std::vector<int> vector;
        for (int i = 0; i < kCount; ++i)
            vector.push_back(i);
        benchmark::DoNotOptimize(vector.data());
    });
}
BENCHMARK(BM_VectorRegrow)->Unit(benchmark::kMillisecond);

void BM_BetterListRegrow(benchmark::State& state) {
    KeepFreedMemory();
    platform::Time::BeginFrame(0);
    QZFramework::BetterList<int> list;
    double seconds = MeanSeconds(state, [&] {
        for (int i = 0; i < kCount; ++i)
            list.Add(i);
        benchmark::DoNotOptimize(list.buffer.data());
        list.Release();
    });
    if (g_vectorRegrow > 0) state.counters["ratio_to_vector"] = seconds / g_vectorRegrow;
}
BENCHMARK(BM_BetterListRegrow)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
