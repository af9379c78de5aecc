// Cost of a keyed effect play as the game makes it: one play per 60 Hz frame, channels reused as clips end.
// Only the play call is timed; the frames between plays run untimed.
#include "audio/PXSound2D.h"
#include "core/define/Common.h"
#include "platform/audio/AudioDevice.h"
#include "platform/device/Paths.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/scene/Node.h"
#include "platform/scene/SceneManager.h"
#include "platform/time/Time.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <functional>

using namespace platform;

namespace {

constexpr double FrameTime = 1.0 / 60.0;

void RunKeyedPlays(benchmark::State& state, const std::function<int()>& play) {
    Log::SetMinimumLevel(LogLevel::Warning);
    SceneManager::Shutdown();
    Time::Reset();
    Time::SetFixedFrameDelta(FrameTime);
    AudioDeviceOptions options;
    options.Kind = AudioDeviceKind::Null;
    AudioDevice::Open(options);
    PlayerPrefs::Open(Paths::TemporaryFolder() / "bench_sound_prefs.db");
    PXSound2D::Reset();
    Node::Create("PXSound2D")->AddComponent<PXSound2D>();
    Engine::RunFrame(FrameTime);
    play();  // the clip is opened and decoded once, as after the game's first use

    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(play());
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        Engine::RunFrame(FrameTime);
        AudioDevice::Update(Time::UnscaledDeltaTime());
    }
    state.counters["channels"] = double(PXSound2D::Instance()->Channels().size());
    SceneManager::Shutdown();
    PlayerPrefs::Close();
    AudioDevice::Close();
}

// The engine's keyed play with a sound description of its own.
void BM_EngineKeyedPlay(benchmark::State& state) {
    MOSSA::SoundBaseInfo st;
    st.Key = "Common:hit";
    st.Name = "hit";
    st.Volume = 0.6f;
    RunKeyedPlays(state, [&st] { return PXSound2D::PlaySoundEffect(st); });
}
BENCHMARK(BM_EngineKeyedPlay)->UseManualTime();

// The game's path: sound-table row, switches, exclusion, then the engine.
void BM_TableKeyedPlay(benchmark::State& state) {
    RunKeyedPlays(state, [] { return Common::PlaySoundEffect("Common:hit"); });
}
BENCHMARK(BM_TableKeyedPlay)->UseManualTime();

}  // namespace

BENCHMARK_MAIN();
