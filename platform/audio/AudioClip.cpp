#include "platform/audio/AudioClip.h"

#include "platform/audio/WavFile.h"
#include "platform/log/Log.h"

#include <fstream>

namespace platform {

AudioClip::AudioClip(std::string name, std::filesystem::path file, int channels, int frequency,
                     std::int64_t frames)
    : name_(std::move(name)),
      file_(std::move(file)),
      channels_(channels),
      frequency_(frequency),
      frames_(frames) {}

AudioClip::~AudioClip() = default;

std::shared_ptr<AudioClip> AudioClip::Open(const std::filesystem::path& file) {
    const std::string name = file.stem().string();
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::Error("Audio clip '{}' cannot be read: cannot open {}", name, file.string());
        return nullptr;
    }
    const std::optional<WavFormat> format = WavFile::ReadFormat(in, name);
    if (!format) return nullptr;
    return std::shared_ptr<AudioClip>(
        new AudioClip(name, file, format->Channels, format->SampleRate, format->Frames));
}

std::shared_ptr<AudioClip> AudioClip::Load(const std::filesystem::path& file) {
    std::shared_ptr<AudioClip> clip = Open(file);
    if (clip && !clip->LoadAudioData()) return nullptr;
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, std::vector<std::int16_t> samples,
                                             int channels, int sampleRate) {
    auto pcm = std::make_shared<AudioPcm>();
    pcm->Channels = channels;
    pcm->SampleRate = sampleRate;
    pcm->Frames = std::int64_t(samples.size()) / channels;
    pcm->Samples = std::move(samples);
    std::shared_ptr<AudioClip> clip(new AudioClip(std::move(name), {}, channels, sampleRate, pcm->Frames));
    clip->Finish(std::move(pcm));
    return clip;
}

std::shared_ptr<const AudioPcm> AudioClip::Decode() const {
    std::ifstream in(file_, std::ios::binary);
    if (!in) {
        Log::Error("Audio clip '{}' cannot be read: cannot open {}", name_, file_.string());
        return nullptr;
    }
    const std::optional<WavFormat> format = WavFile::ReadFormat(in, name_);
    if (!format) return nullptr;
    std::optional<AudioPcm> pcm = WavFile::ReadPcm(in, *format, name_);
    if (!pcm) return nullptr;
    return std::make_shared<const AudioPcm>(std::move(*pcm));
}

void AudioClip::Finish(std::shared_ptr<const AudioPcm> pcm) {
    std::lock_guard lock(mutex_);
    const bool loaded = pcm != nullptr;
    data_ = std::move(pcm);
    state_ = loaded ? AudioDataLoadState::Loaded : AudioDataLoadState::Failed;
}

void AudioClip::WaitForLoader() {
    if (loader_.joinable()) loader_.join();
}

bool AudioClip::LoadAudioData() {
    WaitForLoader();
    if (state_ == AudioDataLoadState::Unloaded) Finish(Decode());
    return state_ == AudioDataLoadState::Loaded;
}

void AudioClip::LoadAudioDataAsync() {
    if (state_ != AudioDataLoadState::Unloaded) return;
    WaitForLoader();
    state_ = AudioDataLoadState::Loading;
    loader_ = std::jthread([this] { Finish(Decode()); });
}

void AudioClip::UnloadAudioData() {
    WaitForLoader();
    if (file_.empty()) return;
    std::shared_ptr<const AudioPcm> released;
    {
        std::lock_guard lock(mutex_);
        released = std::move(data_);
        state_ = AudioDataLoadState::Unloaded;
    }
}

std::shared_ptr<const AudioPcm> AudioClip::AcquireData() {
    if (state_ != AudioDataLoadState::Loaded) LoadAudioData();
    std::lock_guard lock(mutex_);
    return data_;
}

}  // namespace platform
