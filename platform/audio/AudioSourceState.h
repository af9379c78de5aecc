#pragma once
// What the mixer needs of one source: its settings and the voices it plays (the clip and its one-shots).
// Owned by an AudioSource; every field is read and written only under the mixer's lock.
#include "platform/audio/AudioPcm.h"
#include "platform/audio/AudioStream.h"
#include "platform/audio/LowPassFilter.h"

#include <memory>
#include <vector>

namespace platform {

struct AudioPoint {
    float X = 0, Y = 0, Z = 0;
};

struct AudioVoice {
    std::shared_ptr<const AudioPcm> Pcm;  // a clip decoded whole, or
    std::unique_ptr<AudioStream> Stream;  // a decoder of the clip's file of this voice's own
    int Channels = 1;
    int SampleRate = 48000;
    std::int64_t Frames = 0;
    double Position = 0;      // in frames of the clip's own rate
    double DelaySeconds = 0;  // silence still to pass before the voice starts
    float VolumeScale = 1;
    bool Active = false;  // false once a non-looping voice has reached its end
};

struct AudioSourceState {
    AudioVoice Main;                   // the source's clip
    std::vector<AudioVoice> OneShots;  // never loop; they leave in the main thread's bookkeeping
    float Volume = 1;
    float Pitch = 1;
    bool Loop = false;
    bool Mute = false;
    bool Paused = false;
    bool Spatial = false;
    AudioPoint Position;
    float MinDistance = 1;
    float MaxDistance = 500;
    bool LowPassEnabled = false;
    float LowPassCutoff = 5000;
    LowPassFilter Filter;
    // What IsPlaying reports: set by the main thread's calls and its per-frame bookkeeping.
    bool Playing = false;
};

}  // namespace platform
