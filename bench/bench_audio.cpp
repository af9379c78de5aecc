// Costs of the audio facility: mixing (as a share of one core per second of sound), streamed music against
// the same music decoded whole, starting a source, and the null device's frame update.
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/device/Paths.h"
#include "platform/log/Log.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

using namespace platform;

namespace {

constexpr int MixRate = 48000;
constexpr int BufferFrames = 1024;

void OpenNullDevice() {
    AudioDeviceOptions options;
    options.Kind = AudioDeviceKind::Null;
    options.SampleRate = MixRate;
    AudioDevice::Open(options);
}

/// A looping chord-like clip at the usual effect rate, so the mix resamples as it does in the game.
std::shared_ptr<AudioClip> Clip(int index) {
    constexpr int Rate = 44100;
    std::vector<std::int16_t> samples(Rate);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const double t = double(i) / Rate;
        samples[i] = std::int16_t(8000 * std::sin(2 * std::numbers::pi * (220 + 37 * index) * t));
    }
    return AudioClip::Create("voice", std::move(samples), 1, Rate);
}

struct Voices {
    std::vector<std::unique_ptr<AudioSource>> Sources;

    Voices(int count, bool filtered) {
        for (int i = 0; i < count; ++i) {
            auto source = std::make_unique<AudioSource>();
            source->SetClip(Clip(i));
            source->SetLoop(true);
            source->SetVolume(0.5f);
            if (filtered) {
                source->SetLowPass(true);
                source->SetLowPassCutoff(800 + 100 * i);
                source->SetSpatial(true);
                source->SetPosition(0, 0, float(i));
                source->SetDistanceRange(1, 50);
            }
            source->Play();
            Sources.push_back(std::move(source));
        }
    }
};

/// Reports "core%": the share of one core that mixing these voices in real time takes.
void Mix(benchmark::State& state, bool filtered) {
    OpenNullDevice();
    AudioListener listener;
    const Voices voices(int(state.range(0)), filtered);
    std::vector<float> buffer(2 * BufferFrames);
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        AudioMixer::Instance().Render(buffer.data(), BufferFrames);
        benchmark::DoNotOptimize(buffer.data());
    }
    const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
    const double mixedSeconds = double(state.iterations()) * BufferFrames / MixRate;
    state.counters["core%"] = 100 * spent.count() / mixedSeconds;
    AudioDevice::Close();
}

void BM_MixVoices(benchmark::State& state) {
    Mix(state, false);
}
BENCHMARK(BM_MixVoices)->Arg(16)->Arg(64);

void BM_MixVoicesLowPassAndRolloff(benchmark::State& state) {
    Mix(state, true);
}
BENCHMARK(BM_MixVoicesLowPassAndRolloff)->Arg(16);

/// The shipped music streamed (decoded on the audio path as it plays) against the same tune decoded whole
/// beforehand, the peer, taking turns buffer by buffer. Reports each one's "core%" and their ratio.
void BM_MixStreamedMusic(benchmark::State& state) {
    OpenNullDevice();
    const auto streamed = AudioClip::Load(Paths::ResourceFolder() / "Audio" / "bg.ogg");
    if (!streamed) {
        state.SkipWithError("Audio/bg.ogg is missing: build the game_resources target");
        return;
    }
    // The peer: every sample of the tune, read once through a stream of its own.
    AudioVoice voice = streamed->NewVoice();
    std::vector<std::int16_t> samples;
    for (std::int64_t frame = 0, count = 0; frame < voice.Frames; frame += count) {
        const std::int16_t* data = voice.Stream->FramesFrom(frame, count);
        samples.insert(samples.end(), data, data + count * voice.Channels);
    }
    const auto whole = AudioClip::Create("bg", std::move(samples), voice.Channels, voice.SampleRate);
    AudioSource sources[2];
    for (int i = 0; i < 2; ++i) {
        sources[i].SetClip(i == 0 ? whole : streamed);
        sources[i].SetLoop(true);
        sources[i].Play();
        sources[i].Pause();
    }
    std::vector<float> buffer(2 * BufferFrames);
    std::chrono::duration<double> spent[2] = {};
    for (auto _ : state) {
        for (int i = 0; i < 2; ++i) {
            sources[i].UnPause();
            const auto start = std::chrono::steady_clock::now();
            AudioMixer::Instance().Render(buffer.data(), BufferFrames);
            spent[i] += std::chrono::steady_clock::now() - start;
            benchmark::DoNotOptimize(buffer.data());
            sources[i].Pause();
        }
    }
    const double mixedSeconds = double(state.iterations()) * BufferFrames / MixRate;
    state.counters["whole core%"] = 100 * spent[0].count() / mixedSeconds;
    state.counters["streamed core%"] = 100 * spent[1].count() / mixedSeconds;
    state.counters["streamed/whole"] = spent[1].count() / spent[0].count();
    AudioDevice::Close();
}
BENCHMARK(BM_MixStreamedMusic);

/// Restarting a source whose clip is loaded.
void BM_SourcePlay(benchmark::State& state) {
    OpenNullDevice();
    AudioSource source;
    source.SetClip(Clip(0));
    for (auto _ : state)
        source.Play();
    AudioDevice::Close();
}
BENCHMARK(BM_SourcePlay);

/// A one-shot started and, one frame later, cleared away by the frame's bookkeeping.
void BM_SourcePlayOneShot(benchmark::State& state) {
    OpenNullDevice();
    AudioSource source;
    const auto clip = Clip(0);
    for (auto _ : state) {
        source.PlayOneShot(clip);
        source.Stop();
        AudioDevice::Update(1.0f / 60);
    }
    AudioDevice::Close();
}
BENCHMARK(BM_SourcePlayOneShot);

/// Playing a shipped effect whose samples were unloaded: the file is read and decoded first.
void BM_SourcePlayUnloadedEffect(benchmark::State& state) {
    OpenNullDevice();
    const auto clip = AudioClip::Open(Paths::ResourceFolder() / "Audio" / "gold.wav");
    if (!clip) {
        state.SkipWithError("Audio/gold.wav is missing: build the game_resources target");
        return;
    }
    AudioSource source;
    source.SetClip(clip);
    for (auto _ : state) {
        clip->UnloadAudioData();
        source.Play();
    }
    AudioDevice::Close();
}
BENCHMARK(BM_SourcePlayUnloadedEffect);

/// One frame of the null device with 16 playing sources.
void BM_NullDeviceUpdate(benchmark::State& state) {
    OpenNullDevice();
    const Voices voices(16, false);
    for (auto _ : state)
        AudioDevice::Update(1.0f / 60);
    AudioDevice::Close();
}
BENCHMARK(BM_NullDeviceUpdate);

}  // namespace

int main(int argc, char** argv) {
    Log::SetMinimumLevel(LogLevel::Warning);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
