#pragma once
// A sound: its length and format are known as soon as it is opened; its data is loaded on demand, at once
// or on a worker thread, and can be unloaded again. A WAV clip's data is its samples decoded whole; an Ogg
// Vorbis clip's is its file mapped into memory, which every voice playing it decodes as it goes (music:
// a long tune costs its compressed size, not its PCM). Clips are shared by std::shared_ptr between the
// resources that cache them and the sources that play them.
//
// Threading: every member is called on the main thread. An asynchronous load decodes on its own worker
// thread; LoadState() is the completion flag the main thread polls. Sources keep the samples they play
// alive, so unloading a clip never cuts off or endangers a sound that is playing it.
#include "platform/audio/AudioPcm.h"
#include "platform/audio/AudioSourceState.h"
#include "platform/io/MappedFile.h"

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace platform {

enum class AudioDataLoadState { Unloaded, Loading, Loaded, Failed };

class AudioClip {
public:
    /// Opens a WAV file, or an Ogg Vorbis file (".ogg"), and reads its format; the data stays unloaded.
    /// Null, with one log line, when the file is missing, malformed or truncated.
    static std::shared_ptr<AudioClip> Open(const std::filesystem::path& file);
    /// Open followed by a blocking LoadAudioData; null when either fails.
    static std::shared_ptr<AudioClip> Load(const std::filesystem::path& file);
    /// A clip from samples made in memory (interleaved 16-bit). It is loaded and stays loaded.
    static std::shared_ptr<AudioClip> Create(std::string name, std::vector<std::int16_t> samples,
                                             int channels, int sampleRate);

    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;
    ~AudioClip();

    const std::string& Name() const { return name_; }
    /// Seconds.
    float Length() const { return float(double(frames_) / frequency_); }
    int Channels() const { return channels_; }
    /// Samples per second of the clip's own data.
    int Frequency() const { return frequency_; }
    /// Sample frames (one sample per channel each).
    std::int64_t Samples() const { return frames_; }

    AudioDataLoadState LoadState() const { return state_.load(); }
    /// Decodes the samples now (waiting for a load in progress). True when they are loaded. A clip whose
    /// samples failed to decode stays Failed: the file is not read again on every play.
    bool LoadAudioData();
    /// Starts decoding on a worker thread when the samples are unloaded.
    void LoadAudioDataAsync();
    /// Drops the clip's hold on its samples (a clip made in memory keeps them). Waits for a load in progress.
    void UnloadAudioData();

    /// A voice that plays the clip from its start (loading the data first when needed): the shared samples,
    /// or a decoder of its own for a streamed clip. Inactive when the data cannot be had.
    AudioVoice NewVoice();

private:
    /// What a loaded clip holds: samples, or the encoded file its voices decode.
    struct Data {
        std::shared_ptr<const AudioPcm> Pcm;
        std::shared_ptr<const MappedFile> Encoded;
        bool Loaded() const { return Pcm || Encoded; }
    };

    AudioClip(std::string name, std::filesystem::path file, bool streamed, int channels, int frequency,
              std::int64_t frames);
    Data Decode() const;
    void Finish(Data data);
    void WaitForLoader();

    std::string name_;
    std::filesystem::path file_;  // empty for clips made in memory
    bool streamed_;
    int channels_;
    int frequency_;
    std::int64_t frames_;
    std::atomic<AudioDataLoadState> state_{AudioDataLoadState::Unloaded};
    mutable std::mutex mutex_;  // guards data_ against the loader thread
    Data data_;
    std::jthread loader_;  // last member: joined before the rest is destroyed
};

}  // namespace platform
