// Boot to the loading screen's first frame, headless: from asking for the first scene with a fresh
// preference store and cold resource caches, through the start-up sequence, until one frame has run with
// the loading screen open.
#include "core/data/PlayerData.h"
#include "core/flow/GameScenes.h"
#include "core/ui/LoadingView.h"
#include "core/ui/UIManager.h"
#include "platform/device/Paths.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/res/Resources.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Time.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

using platform::PlayerPrefs;

void BM_BootToLoadingScreen(benchmark::State& state) {
    platform::Log::SetMinimumLevel(platform::LogLevel::Error);
    const std::filesystem::path store = platform::Paths::TemporaryFolder() / "bench_boot.db";
    platform::Time::SetFixedFrameDelta(1.0 / 60.0);
    GameScenes::Install();
    for (auto _ : state) {
        state.PauseTiming();
        platform::SceneManager::Shutdown();
        PlayerPrefs::Close();
        std::filesystem::remove(store);
        PlayerPrefs::Open(store);
        PlayerData::Reset();
        platform::Resources::ClearCache();
        state.ResumeTiming();

        platform::SceneManager::LoadScene(std::string(GameScenes::LaunchScene));
        platform::Engine::RunFrame(
            0);  // builds the first scene: the start-up sequence opens the loading screen
        platform::Engine::RunFrame(0);  // the loading screen's first frame
        if (!UIManager::GetWindow<LoadingView>()) state.SkipWithError("the loading screen did not open");
    }
    platform::SceneManager::Shutdown();
    PlayerPrefs::Close();
    std::filesystem::remove(store);
}
BENCHMARK(BM_BootToLoadingScreen)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
