#pragma once
// A player of one clip at a time, plus any number of one-shots laid over it. Sources are plain objects
// owned by the game's components; they join the mix when constructed and leave it when destroyed, which is
// safe while the device is mixing (see AudioMixer for the threading rule). Call every member on the main
// thread.
//
// IsPlaying is true from Play (or PlayDelayed, during the delay too) until the clip and every one-shot has
// ended, been stopped or paused. The ends are seen in AudioDevice::Update, once per frame.
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSourceState.h"

#include <memory>

namespace platform {

class AudioSource {
public:
    AudioSource();
    ~AudioSource();
    AudioSource(const AudioSource&) = delete;
    AudioSource& operator=(const AudioSource&) = delete;

    /// A new clip stops the current one (one-shots go on).
    void SetClip(std::shared_ptr<AudioClip> clip);
    const std::shared_ptr<AudioClip>& Clip() const { return clip_; }

    /// Starts the clip from the beginning; on a paused source it resumes instead. The clip's samples are
    /// loaded first if they are not (waiting for an asynchronous load in progress).
    void Play();
    /// Starts the clip from the beginning after `seconds` of silence.
    void PlayDelayed(float seconds);
    /// Holds the clip and the one-shots where they are.
    void Pause();
    /// Resumes a paused source; nothing otherwise.
    void UnPause();
    /// Ends the clip (back to its start) and every one-shot.
    void Stop();
    /// Plays `clip` once over whatever the source plays, at volumeScale times the source's volume. It never
    /// loops and does not change Clip().
    void PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale = 1);

    bool IsPlaying() const;
    /// Seconds into the clip (0 when it is not playing or paused).
    float Time() const;

    /// 0..1.
    void SetVolume(float volume);
    float Volume() const;
    /// Playback speed and pitch together, 1 = as recorded (0.05..4).
    void SetPitch(float pitch);
    float Pitch() const;
    void SetLoop(bool loop);
    bool Loop() const;
    /// A muted source plays on silently.
    void SetMute(bool mute);
    bool Mute() const;

    /// Spatial sources fade linearly from full volume at MinDistance from the listener to silence at
    /// MaxDistance; others ignore their position.
    void SetSpatial(bool spatial);
    bool Spatial() const;
    void SetPosition(float x, float y, float z);
    void SetDistanceRange(float minDistance, float maxDistance);
    float MinDistance() const;
    float MaxDistance() const;
    /// The distance factor applied now (1 for a non-spatial source).
    float DistanceGain() const;

    /// The low-pass filter on the source's output; the cutoff (default 5000 Hz) may change while it plays.
    void SetLowPass(bool enabled);
    bool LowPass() const;
    void SetLowPassCutoff(float hertz);
    float LowPassCutoff() const;

private:
    /// Replaces the main voice by a new one of the clip.
    void Start(float delaySeconds);

    std::shared_ptr<AudioClip> clip_;
    AudioSourceState state_;
};

}  // namespace platform
