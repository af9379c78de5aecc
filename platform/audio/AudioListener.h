#pragma once
// The ears of the scene: spatial sources are heard relative to the latest listener alive. The output volume
// and the pause of all sound are global, as there is one output. Main thread only.
#include "platform/audio/AudioSourceState.h"

namespace platform {

class AudioListener {
public:
    AudioListener();
    ~AudioListener();
    AudioListener(const AudioListener&) = delete;
    AudioListener& operator=(const AudioListener&) = delete;

    void SetPosition(float x, float y, float z);

    /// The volume of everything heard, 0..1 (default 1).
    static void SetVolume(float volume);
    static float Volume();
    /// While paused no source moves on, delays included.
    static void SetPause(bool paused);
    static bool Pause();

private:
    AudioPoint position_;
};

}  // namespace platform
