/*
 * Every member takes the mixer's lock, because the audio thread reads these values while
 * rendering. Volume and pause live in the mixer and so outlast any listener.
 */
#include "platform/audio/AudioListener.h"

#include "platform/audio/AudioMixer.h"

namespace platform {

AudioListener::AudioListener() {
    auto lock = AudioMixer::Instance().Lock();
    // The mixer keeps this address, not a copy, so the destructor must remove it before position_
    // goes away.
    AudioMixer::Instance().AddListener(&position_);
}

AudioListener::~AudioListener() {
    auto lock = AudioMixer::Instance().Lock();
    AudioMixer::Instance().RemoveListener(&position_);
}

void AudioListener::SetPosition(float x, float y, float z) {
    auto lock = AudioMixer::Instance().Lock();
    position_ = {x, y, z};
}

void AudioListener::SetVolume(float volume) {
    auto lock = AudioMixer::Instance().Lock();
    AudioMixer::Instance().SetOutputVolume(volume);
}

float AudioListener::Volume() {
    auto lock = AudioMixer::Instance().Lock();
    return AudioMixer::Instance().OutputVolume();
}

void AudioListener::SetPause(bool paused) {
    auto lock = AudioMixer::Instance().Lock();
    AudioMixer::Instance().SetPaused(paused);
}

bool AudioListener::Pause() {
    auto lock = AudioMixer::Instance().Lock();
    return AudioMixer::Instance().Paused();
}

}  // namespace platform
