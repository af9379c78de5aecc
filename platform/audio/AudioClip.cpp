/*
 * Opening a clip reads only its format; the data comes later from Decode, and Finish stores it
 * together with the resulting state. The blocking and the asynchronous load share these two steps,
 * the latter running them on loader_. Members that change the load state join that thread first,
 * so at most one load runs at a time. NewVoice hands out shared pointers to the data, which is why
 * unloading only drops the clip's own hold.
 */
#include "platform/audio/AudioClip.h"

#include "platform/audio/WavFile.h"
#include "platform/log/Log.h"

#include <fstream>

namespace platform {
namespace {

bool IsVorbisFile(const std::filesystem::path& file) {
    // The comparison is case-sensitive, and every other extension is read as WAV.
    return file.extension() == ".ogg";
}

/// The mapped file of a streamed clip; null with a log line when it cannot be read.
std::shared_ptr<const MappedFile> MapFile(const std::filesystem::path& file, const std::string& name) {
    std::optional<MappedFile> mapped = MappedFile::Open(file);
    if (!mapped) {
        Log::Error("Audio clip '{}' cannot be read: cannot open {} (or it is empty)", name, file.string());
        return nullptr;
    }
    return std::make_shared<const MappedFile>(std::move(*mapped));
}

}  // namespace

AudioClip::AudioClip(std::string name, std::filesystem::path file, bool streamed, int channels, int frequency,
                     std::int64_t frames)
    : name_(std::move(name)),
      file_(std::move(file)),
      streamed_(streamed),
      channels_(channels),
      frequency_(frequency),
      frames_(frames) {}

AudioClip::~AudioClip() = default;

std::shared_ptr<AudioClip> AudioClip::Open(const std::filesystem::path& file) {
    const std::string name = file.stem().string();
    if (IsVorbisFile(file)) {
        const std::shared_ptr<const MappedFile> mapped = MapFile(file, name);
        if (!mapped) return nullptr;
        const std::optional<AudioStreamFormat> format = AudioStream::ReadFormat(mapped->Bytes(), name);
        if (!format) return nullptr;
        // The constructor is private, so std::make_shared cannot reach it.
        return std::shared_ptr<AudioClip>(
            new AudioClip(name, file, true, format->Channels, format->SampleRate, format->Frames));
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::Error("Audio clip '{}' cannot be read: cannot open {}", name, file.string());
        return nullptr;
    }
    const std::optional<WavFormat> format = WavFile::ReadFormat(in, name);
    if (!format) return nullptr;
    return std::shared_ptr<AudioClip>(
        new AudioClip(name, file, false, format->Channels, format->SampleRate, format->Frames));
}

std::shared_ptr<AudioClip> AudioClip::Load(const std::filesystem::path& file) {
    std::shared_ptr<AudioClip> clip = Open(file);
    // A clip that opened but failed to decode is dropped here, so callers of Load never receive
    // one in the Failed state.
    if (clip && !clip->LoadAudioData()) return nullptr;
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::Create(std::string name, std::vector<std::int16_t> samples,
                                             int channels, int sampleRate) {
    auto pcm = std::make_shared<AudioPcm>();
    pcm->Channels = channels;
    pcm->SampleRate = sampleRate;
    // Channels must not be zero, as it divides: 6 samples in 2 channels make 3 frames. The count
    // is taken before the samples are moved away below.
    pcm->Frames = std::int64_t(samples.size()) / channels;
    pcm->Samples = std::move(samples);
    std::shared_ptr<AudioClip> clip(
        new AudioClip(std::move(name), {}, false, channels, sampleRate, pcm->Frames));
    clip->Finish({std::move(pcm), nullptr});
    return clip;
}

// May run on the loader thread without the lock, because it reads only members that stay unchanged
// after construction. On failure both pointers are null, which Finish turns into Failed.
AudioClip::Data AudioClip::Decode() const {
    // A streamed clip is only mapped here; decoding is left to the stream each voice opens in
    // NewVoice.
    if (streamed_) return {nullptr, MapFile(file_, name_)};
    std::ifstream in(file_, std::ios::binary);
    if (!in) {
        Log::Error("Audio clip '{}' cannot be read: cannot open {}", name_, file_.string());
        return {};
    }
    const std::optional<WavFormat> format = WavFile::ReadFormat(in, name_);
    if (!format) return {};
    std::optional<AudioPcm> pcm = WavFile::ReadPcm(in, *format, name_);
    if (!pcm) return {};
    return {std::make_shared<const AudioPcm>(std::move(*pcm)), nullptr};
}

void AudioClip::Finish(Data data) {
    std::lock_guard lock(mutex_);
    // Asked before the move, which would leave both pointers null and make every load look failed.
    const bool loaded = data.Loaded();
    data_ = std::move(data);
    state_ = loaded ? AudioDataLoadState::Loaded : AudioDataLoadState::Failed;
}

void AudioClip::WaitForLoader() {
    // Joining leaves loader_ not joinable, so further calls return at once.
    if (loader_.joinable()) loader_.join();
}

bool AudioClip::LoadAudioData() {
    WaitForLoader();
    // After the wait the state cannot be Loading. Loaded and Failed both skip decoding, and only
    // Loaded returns true.
    if (state_ == AudioDataLoadState::Unloaded) Finish(Decode());
    return state_ == AudioDataLoadState::Loaded;
}

void AudioClip::LoadAudioDataAsync() {
    if (state_ != AudioDataLoadState::Unloaded) return;
    WaitForLoader();
    // Set before the thread starts: set afterwards, it could overwrite the Loaded or Failed of a
    // quick Finish and leave the clip Loading for good.
    state_ = AudioDataLoadState::Loading;
    loader_ = std::jthread([this] { Finish(Decode()); });
}

void AudioClip::UnloadAudioData() {
    WaitForLoader();
    // A clip without a file could not be decoded again, so it keeps its samples.
    if (file_.empty()) return;
    // Declared outside the locked block so that the samples are freed after the mutex is released.
    // A Failed clip also becomes Unloaded, which allows another try.
    Data released;
    {
        std::lock_guard lock(mutex_);
        released = std::move(data_);
        state_ = AudioDataLoadState::Unloaded;
    }
}

AudioVoice AudioClip::NewVoice() {
    // This waits for an asynchronous load still in progress. After a failure data stays empty, and
    // the voice is returned inactive.
    if (state_ != AudioDataLoadState::Loaded) LoadAudioData();
    Data data;
    {
        std::lock_guard lock(mutex_);
        data = data_;
    }
    AudioVoice voice;
    if (data.Pcm) {
        voice.Channels = data.Pcm->Channels;
        voice.SampleRate = data.Pcm->SampleRate;
        voice.Frames = data.Pcm->Frames;
        voice.Pcm = std::move(data.Pcm);
    } else if (data.Encoded) {
        voice.Stream = AudioStream::Open(std::move(data.Encoded), name_);
        if (!voice.Stream) {
            Finish({});  // logged once; the file is not tried again on every play
            return voice;
        }
        voice.Channels = voice.Stream->Format().Channels;
        voice.SampleRate = voice.Stream->Format().SampleRate;
        voice.Frames = voice.Stream->Format().Frames;
    }
    // A clip of zero frames must not become active, since the mixer wraps loops by a remainder of
    // the length and a length of 0 would give NaN.
    voice.Active = voice.Frames > 0;
    return voice;
}

}  // namespace platform
