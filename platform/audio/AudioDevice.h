#pragma once
// The sound output. The SDL device plays the mix on SDL's audio thread; the null device plays nothing and
// moves every source on by the frame time, so clips end on time in headless runs. A program that finds no
// sound device runs silently on the null device after one log line.
//
// The main loop calls Update once per frame on the main thread; see AudioMixer for the threading rule.
#include <string>

namespace platform {

enum class AudioDeviceKind {
    Auto,  // SDL when a driver is named or a sound server or card is found, else null
    Sdl,   // SDL with the named driver (or the desktop's usual ones), falling back to null
    Null,  // no output; time is the frame time
};

struct AudioDeviceOptions {
    AudioDeviceKind Kind = AudioDeviceKind::Auto;
    /// SDL's audio driver ("pulseaudio", "alsa", "dummy", "disk", ...); empty: $SDL_AUDIODRIVER, else the
    /// desktop's usual drivers in turn. SDL is never left to guess, as its own guess prints errors on
    /// machines without a sound card.
    std::string Driver;
    int SampleRate = 48000;
    int BufferFrames = 1024;
};

class AudioDevice {
public:
    /// Closes any open device and opens one; returns the kind now open (Sdl or Null).
    static AudioDeviceKind Open(const AudioDeviceOptions& options);
    static void Close();
    /// Sdl or Null (also Null while nothing was opened).
    static AudioDeviceKind Kind();
    /// The SDL driver in use, empty for the null device.
    static const std::string& DriverName();
    /// Frames per second of the mix.
    static int SampleRate();

    /// Once per frame: the null device moves every source on by the frame's unscaled seconds; either
    /// device then lets IsPlaying see the clips that ended.
    static void Update(float unscaledDeltaSeconds);
};

}  // namespace platform
