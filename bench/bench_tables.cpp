// Table lookups as the game makes them: a level row by number and by text, a sound row by two parts,
// and Lis over the largest table and by a one-part prefix.
#include "core/tables/LevelTemplate.h"
#include "core/tables/SoundTemplate.h"
#include "core/tables/StringsTemplate.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

void BM_TemByNumber(benchmark::State& state) {
    int level = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(LevelTemplate::Tem(level % 240 + 1));
        ++level;
    }
}
BENCHMARK(BM_TemByNumber);

void BM_TemByText(benchmark::State& state) {
    const std::string key = "ui_error_3";
    for (auto _ : state)
        benchmark::DoNotOptimize(StringsTemplate::Tem(key));
}
BENCHMARK(BM_TemByText);

void BM_TemByTwoParts(benchmark::State& state) {
    const std::string name = "throw";
    for (auto _ : state)
        benchmark::DoNotOptimize(SoundTemplate::Tem("Common", name));
}
BENCHMARK(BM_TemByTwoParts);

void BM_TemMissing(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(LevelTemplate::Tem(241));
}
BENCHMARK(BM_TemMissing);

void BM_LisAllLevels(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(LevelTemplate::Lis());
}
BENCHMARK(BM_LisAllLevels);

void BM_LisOneLevel(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(LevelTemplate::Lis(7));
}
BENCHMARK(BM_LisOneLevel);

}  // namespace

BENCHMARK_MAIN();
