// One preference write followed by Save (one committed, synced transaction), as every flushed write of
// the game costs. Reports the median and 99th percentile of single saves; the store lives in the
// program's temporary folder, so the figures are those of that disk.
#include "platform/device/Paths.h"
#include "platform/log/Log.h"
#include "platform/prefs/PlayerPrefs.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace {

using platform::PlayerPrefs;

void BM_WriteAndSave(benchmark::State& state) {
    platform::Log::SetMinimumLevel(platform::LogLevel::Warning);
    std::filesystem::path store = platform::Paths::TemporaryFolder() / "bench_prefs.db";
    std::filesystem::remove(store);
    PlayerPrefs::Open(store);
    // A store of the game's size: a few hundred keys, two JSON texts.
    for (int level = 1; level <= 240; ++level)
        PlayerPrefs::SetInt("LevelPassCount" + std::to_string(level), level);
    PlayerPrefs::SetString("SkinInfoJson",
                           R"({"OwnSkinList":[7,14],"CurrentBoySkinIndex":7,"CurrentGirlSkinIndex":14})");
    PlayerPrefs::Save();

    std::vector<double> microseconds;
    int coins = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        PlayerPrefs::SetInt("CoinCount", ++coins);
        bool saved = PlayerPrefs::Save();
        microseconds.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
        if (!saved) state.SkipWithError("Save failed");
    }
    std::sort(microseconds.begin(), microseconds.end());
    auto percentile = [&](double p) {
        return microseconds[static_cast<std::size_t>(p * (microseconds.size() - 1))];
    };
    state.counters["p50_us"] = percentile(0.50);
    state.counters["p99_us"] = percentile(0.99);
    state.counters["max_us"] = microseconds.back();
    PlayerPrefs::Close();
    std::filesystem::remove(store);
}
BENCHMARK(BM_WriteAndSave)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

void BM_GetInt(benchmark::State& state) {
    std::filesystem::path store = platform::Paths::TemporaryFolder() / "bench_prefs_read.db";
    PlayerPrefs::Open(store);
    PlayerPrefs::SetInt("CurrentLevelIndex", 12);
    for (auto _ : state)
        benchmark::DoNotOptimize(PlayerPrefs::GetInt("CurrentLevelIndex", 1));
    PlayerPrefs::Close();
    std::filesystem::remove(store);
}
BENCHMARK(BM_GetInt);

}  // namespace

BENCHMARK_MAIN();
