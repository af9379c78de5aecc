#pragma once
// A sound: its length and format are known as soon as it is opened; its samples (decoded PCM) are loaded
// on demand, at once or on a worker thread, and can be unloaded again. Clips are shared by
// std::shared_ptr between the resources that cache them and the sources that play them.
//
// Threading: every member is called on the main thread. An asynchronous load decodes on its own worker
// thread; LoadState() is the completion flag the main thread polls. Sources keep the samples they play
// alive, so unloading a clip never cuts off or endangers a sound that is playing it.
#include "platform/audio/AudioPcm.h"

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
    /// Opens a WAV file and reads its format; the samples stay unloaded. Null, with one log line, when the
    /// file is missing, malformed or truncated.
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

    /// The samples, loading them first when needed; null when they cannot be decoded.
    std::shared_ptr<const AudioPcm> AcquireData();

private:
    AudioClip(std::string name, std::filesystem::path file, int channels, int frequency, std::int64_t frames);
    std::shared_ptr<const AudioPcm> Decode() const;
    void Finish(std::shared_ptr<const AudioPcm> pcm);
    void WaitForLoader();

    std::string name_;
    std::filesystem::path file_;  // empty for clips made in memory
    int channels_;
    int frequency_;
    std::int64_t frames_;
    std::atomic<AudioDataLoadState> state_{AudioDataLoadState::Unloaded};
    mutable std::mutex mutex_;  // guards data_ against the loader thread
    std::shared_ptr<const AudioPcm> data_;
    std::jthread loader_;  // last member: joined before the rest is destroyed
};

}  // namespace platform
