/*
 * Chooses where the mix goes and keeps that choice in one static DeviceState. Open closes the old
 * device, then tries SDL drivers in turn until one opens, or settles on the null device. With SDL,
 * the audio thread pulls sound through Mix; with the null device, Update pushes the mixer forward
 * by the frame time. Either way the mixer's sample rate is set before the voices move.
 */
#include "platform/audio/AudioDevice.h"

#include "platform/audio/AudioMixer.h"
#include "platform/log/Log.h"

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <vector>

namespace platform {
namespace {

// Device is 0 while no SDL device is open, a value SDL never gives to an opened one. Kind holds
// Sdl or Null here, never Auto.
struct DeviceState {
    AudioDeviceKind Kind = AudioDeviceKind::Null;
    SDL_AudioDeviceID Device = 0;
    std::string Driver;
};

DeviceState& State() {
    static DeviceState state;
    return state;
}

void Mix(void*, Uint8* stream, int bytes) {
    // SDL calls this on its audio thread with a size in bytes. A stereo float frame takes 8 bytes,
    // so 8192 bytes are 1024 frames.
    AudioMixer::Instance().Render(reinterpret_cast<float*>(stream), bytes / int(2 * sizeof(float)));
}

// The option wins over the environment. An empty result means nobody named a driver, whether the
// variable is unset or empty.
std::string NamedDriver(const AudioDeviceOptions& options) {
    if (!options.Driver.empty()) return options.Driver;
    const char* environment = std::getenv("SDL_AUDIODRIVER");
    return environment ? environment : "";
}

/// Whether a sound server or a sound card is there to be opened.
bool SoundOutputPresent() {
    namespace fs = std::filesystem;
    // The error_code overloads report an unreadable path as absent instead of throwing.
    std::error_code error;
    if (fs::exists("/dev/snd", error)) return true;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (!runtime) return false;
    const fs::path folder = runtime;
    return fs::exists(folder / "pulse" / "native", error) || fs::exists(folder / "pipewire-0", error);
}

/// Opens SDL's audio with one driver; an empty string on success, else the reason.
std::string TryDriver(const std::string& driver, const AudioDeviceOptions& options, int& outSampleRate) {
    // The hint must come before SDL_InitSubSystem, which picks the driver. Override priority makes
    // it win over the environment variable, so each driver in the list really gets its turn.
    SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver.c_str(), SDL_HINT_OVERRIDE);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return driver + ": " + SDL_GetError();
    SDL_AudioSpec wanted{};
    wanted.freq = options.SampleRate;
    wanted.format = AUDIO_F32SYS;
    wanted.channels = 2;
    wanted.samples = Uint16(options.BufferFrames);
    wanted.callback = Mix;
    SDL_AudioSpec obtained{};
    const SDL_AudioDeviceID device =
        SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device == 0) {
        // The error text is copied before the shutdown, which could change it. Shutting the
        // subsystem down lets the next driver start from a fresh initialisation.
        std::string reason = driver + ": " + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return reason;
    }
    State().Device = device;
    outSampleRate = obtained.freq;
    return {};
}

void OpenNull(const AudioDeviceOptions& options) {
    auto lock = AudioMixer::Instance().Lock();
    AudioMixer::Instance().SetSampleRate(options.SampleRate);
    State().Kind = AudioDeviceKind::Null;
}

}  // namespace

AudioDeviceKind AudioDevice::Open(const AudioDeviceOptions& options) {
    // Stops any running callback before the state and the mixer's rate change.
    Close();
    if (options.Kind == AudioDeviceKind::Null) {
        OpenNull(options);
        return AudioDeviceKind::Null;
    }
    const std::string named = NamedDriver(options);
    // Only Auto without a named driver gives up this early. A named driver such as "dummy" is
    // tried even on a machine with no sound card.
    if (named.empty() && options.Kind == AudioDeviceKind::Auto && !SoundOutputPresent()) {
        Log::Info("Audio: no sound server or card found, running silently");
        OpenNull(options);
        return AudioDeviceKind::Null;
    }
    // ALSA is tried only where a card exists, as it prints its own errors where none does.
    std::vector<std::string> drivers;
    if (!named.empty()) {
        drivers = {named};
    } else {
        drivers = {"pipewire", "pulseaudio"};
        if (std::filesystem::exists("/dev/snd")) drivers.push_back("alsa");
    }
    std::string reasons;
    for (const std::string& driver : drivers) {
        int sampleRate = 0;
        const std::string reason = TryDriver(driver, options, sampleRate);
        if (reason.empty()) {
            {
                // SDL opens devices paused, so the rate is in place before the first callback. The
                // inner block releases the lock before playback starts.
                auto lock = AudioMixer::Instance().Lock();
                AudioMixer::Instance().SetSampleRate(sampleRate);
            }
            State().Kind = AudioDeviceKind::Sdl;
            State().Driver = driver;
            SDL_PauseAudioDevice(State().Device, 0);
            Log::Info("Audio: {} output at {} Hz", driver, sampleRate);
            return AudioDeviceKind::Sdl;
        }
        // Collects one reason per driver, as in "pipewire: x; pulseaudio: y", for the single
        // warning below.
        reasons += (reasons.empty() ? "" : "; ") + reason;
    }
    Log::Warning("Audio: no sound device ({}), running silently", reasons);
    OpenNull(options);
    return AudioDeviceKind::Null;
}

void AudioDevice::Close() {
    DeviceState& state = State();
    // Never call this with the mixer's lock held: closing waits for the callback, and the callback
    // waits for that lock.
    if (state.Device != 0) {
        SDL_CloseAudioDevice(state.Device);  // returns once the callback has finished
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        state.Device = 0;
    }
    state.Kind = AudioDeviceKind::Null;
    state.Driver.clear();
}

AudioDeviceKind AudioDevice::Kind() {
    return State().Kind;
}

const std::string& AudioDevice::DriverName() {
    return State().Driver;
}

int AudioDevice::SampleRate() {
    auto lock = AudioMixer::Instance().Lock();
    return AudioMixer::Instance().SampleRate();
}

void AudioDevice::Update(float unscaledDeltaSeconds) {
    // With SDL the audio thread already moves the voices, so advancing them here as well would
    // make them run too fast.
    if (State().Kind != AudioDeviceKind::Sdl) AudioMixer::Instance().Advance(unscaledDeltaSeconds);
    AudioMixer::Instance().Publish();
}

}  // namespace platform
