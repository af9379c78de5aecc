// Frame time of real levels in the window at 720 × 1280 on the software rasterizer: level 1, a special
// level (3) and a heaven/hell level (6, in heaven), each started as the home screen would start it and
// played for 600 frames, beside an empty clear-and-swap loop in the same run. Each frame waits for the
// GPU (glFinish), so the times include the drawing.
//
//   LP_NUM_THREADS=2 xvfb-run -a -s "-screen 0 1280x1400x24" build/release/bin/bench_levels
#include "app/GameComponents.h"
#include "core/data/PlayerData.h"
#include "core/define/ConstantDefine.h"
#include "core/event/EventListenerManager.h"
#include "core/flow/GameLogic.h"
#include "core/flow/GameScenes.h"
#include "core/tables/LevelTemplate.h"
#include "platform/device/Paths.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderSystem.h"
#include "platform/res/Resources.h"
#include "platform/res/TagsAndLayers.h"
#include "platform/scene/Node.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Time.h"

#include "bench/WindowedBench.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using namespace platform;

constexpr int WarmUpFrames = 60;
double g_emptyMedian = 0;

void Measure(benchmark::State& state, double& outMedian) {
    std::vector<double> times;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        Engine::RunFrame(0);
        times.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    outMedian = times[times.size() / 2];
    state.counters["median_ms"] = outMedian;
    state.counters["p99_ms"] = times[std::min(times.size() - 1, times.size() * 99 / 100)];
}

void BM_EmptyClearAndSwap(benchmark::State& state) {
    SceneManager::Shutdown();
    RenderSettings::Reset();
    Node* camera = Node::Create("MainCamera");
    camera->SetTag("MainCamera");
    camera->AddComponent<Camera>();
    for (int i = 0; i < WarmUpFrames; ++i)
        Engine::RunFrame(0);
    Measure(state, g_emptyMedian);
}
BENCHMARK(BM_EmptyClearAndSwap)->Iterations(600)->Unit(benchmark::kMillisecond);

// Loads the level's scene, starts it and walks it in for a second, so the first gears are revealed.
bool StartLevel(benchmark::State& state, int level, LevelChangeType change) {
    SceneManager::Shutdown();
    PlayerData::SetCurrentLevelIndex(level);
    const LevelTemplate* row = LevelTemplate::Tem(std::to_string(level));
    if (!row) {
        state.SkipWithError("no such level");
        return false;
    }
    SceneManager::LoadScene(row->SceneName_AB);
    // The scene builds in one frame and asks for its home screen in its first; then the tap starts it.
    for (int i = 0; i < 3; ++i)
        Engine::RunFrame(0);
    GameLogic::StartGameByTap();
    if (change != LevelChangeType::Normal)
        EventListenerManager::SendEvent(ConstantDefine::CHANGE_LEVEL, change);
    for (int i = 0; i < WarmUpFrames; ++i)
        Engine::RunFrame(0);
    if (!GameLogic::GameToStart) {
        state.SkipWithError("the level did not start");
        return false;
    }
    return true;
}

void BM_Level(benchmark::State& state, int level, LevelChangeType change) {
    if (!StartLevel(state, level, change)) return;
    double median = 0;
    Measure(state, median);
    if (g_emptyMedian > 0) state.counters["ratio_to_empty"] = median / g_emptyMedian;
}
BENCHMARK_CAPTURE(BM_Level, Level1, 1, LevelChangeType::Normal)
    ->Iterations(600)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Level, Special3, 3, LevelChangeType::Normal)
    ->Iterations(600)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Level, Heaven6, 6, LevelChangeType::Heaven)
    ->Iterations(600)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    Log::SetMinimumLevel(LogLevel::Error);
    const std::filesystem::path store = Paths::TemporaryFolder() / "bench_levels.db";
    std::filesystem::remove(store);
    PlayerPrefs::Open(store);
    Time::SetFixedFrameDelta(1.0 / 60.0);
    const int result = RunWindowedBenchmarks(argc, argv, "bench_levels", [] {
        TagsAndLayers::Load();
        GameComponents::Register();
        Resources::InstallSceneBuilder();
        GameScenes::Install();
    });
    PlayerPrefs::Close();
    std::filesystem::remove(store);
    return result;
}
