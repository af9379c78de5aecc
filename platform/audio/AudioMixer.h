#pragma once
// The mix of every live source into one stereo stream, with the listener's position, output volume and
// pause. The device drives it: SDL's audio thread renders, the null device advances it by game time.
//
// Threading rule: one lock guards the whole mix. Render runs under it on the audio thread; sources and
// listeners take it (Lock()) for every edit on the main thread, so they may be changed or destroyed at any
// time while the device plays. The audio thread only moves voices forward and marks them ended; it never
// allocates or frees. Publish, on the main thread once per frame, removes ended one-shots and lets
// IsPlaying see the ends, so IsPlaying stays the same all frame.
#include "platform/audio/AudioSourceState.h"

#include <mutex>
#include <vector>

namespace platform {

class AudioMixer {
public:
    static AudioMixer& Instance();

    std::unique_lock<std::mutex> Lock() { return std::unique_lock(mutex_); }

    // --- With the lock held ---
    void AddSource(AudioSourceState* source);
    void RemoveSource(AudioSourceState* source);
    /// The latest listener added hears; when it goes, the one before it does again.
    void AddListener(const AudioPoint* position);
    void RemoveListener(const AudioPoint* position);
    float OutputVolume() const { return outputVolume_; }
    void SetOutputVolume(float volume);
    bool Paused() const { return paused_; }
    void SetPaused(bool paused) { paused_ = paused; }
    int SampleRate() const { return sampleRate_; }
    void SetSampleRate(int sampleRate) { sampleRate_ = sampleRate; }
    /// 1 for a non-spatial source; else the linear roll-off between its minimum and maximum distance from
    /// the listener (the origin while there is no listener).
    float DistanceGain(const AudioSourceState& source) const;

    // --- Taking the lock themselves ---
    /// Mixes `frames` interleaved stereo frames into out (overwriting it) and moves every voice on.
    void Render(float* out, int frames);
    /// Moves every voice on by `seconds` without making sound (the null device).
    void Advance(double seconds);
    /// Main-thread bookkeeping once per frame, see the threading rule above.
    void Publish();

    static float LinearRolloff(float distance, float minDistance, float maxDistance);

private:
    AudioMixer() = default;
    void RenderChunk(float* out, int frames);

    static constexpr int ChunkFrames = 256;

    std::mutex mutex_;
    std::vector<AudioSourceState*> sources_;
    std::vector<const AudioPoint*> listeners_;
    float outputVolume_ = 1;
    bool paused_ = false;
    int sampleRate_ = 48000;
    float scratch_[2 * ChunkFrames];  // one source's voices before its filter and gain
};

}  // namespace platform
