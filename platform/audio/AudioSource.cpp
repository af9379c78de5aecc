/*
 * Turns a game component's calls into changes of one AudioSourceState, which the mixer holds by
 * pointer from construction to destruction. The members that touch this state first take the
 * mixer's lock, so the mix sees no half-made change. Starting builds a new voice before locking
 * and swaps it in. Replaced voices sit in locals declared ahead of the lock: locals are destroyed
 * in reverse order, so the lock goes first and the samples or decoders are freed outside it.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioMixer.h"
#include "platform/log/Log.h"

#include <algorithm>

namespace platform {
namespace {

AudioMixer& Mixer() {
    return AudioMixer::Instance();
}

// Without a clip the voice stays inactive, which Start and PlayOneShot read as nothing to play. A
// negative delay counts as none.
AudioVoice NewVoice(const std::shared_ptr<AudioClip>& clip, float delaySeconds, float volumeScale) {
    AudioVoice voice = clip ? clip->NewVoice() : AudioVoice{};
    voice.DelaySeconds = std::max(0.0f, delaySeconds);
    voice.VolumeScale = volumeScale;
    return voice;
}

}  // namespace

AudioSource::AudioSource() {
    auto lock = Mixer().Lock();
    Mixer().AddSource(&state_);
}

AudioSource::~AudioSource() {
    AudioSourceState released;  // its samples are freed after the lock is released
    auto lock = Mixer().Lock();
    Mixer().RemoveSource(&state_);
    released.Main = std::move(state_.Main);
    released.OneShots = std::move(state_.OneShots);
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
    Stop();
    clip_ = std::move(clip);
}

void AudioSource::Start(float delaySeconds) {
    AudioVoice replaced = NewVoice(clip_, delaySeconds, 1);
    auto lock = Mixer().Lock();
    std::swap(replaced, state_.Main);
    state_.Paused = false;
    state_.Filter.Reset();
    // One-shots survive a restart, so a source without a clip still counts as playing while some
    // remain.
    state_.Playing = state_.Main.Active || !state_.OneShots.empty();
}

void AudioSource::Play() {
    {
        // The block gives the lock back before Start, which takes it again itself. A source paused
        // with only one-shots fails the test and starts its clip, which lets the one-shots go on
        // too.
        auto lock = Mixer().Lock();
        if (state_.Paused && state_.Main.Active) {
            state_.Paused = false;
            state_.Playing = true;
            return;
        }
    }
    Start(0);
}

void AudioSource::PlayDelayed(float seconds) {
    Start(seconds);
}

void AudioSource::Pause() {
    auto lock = Mixer().Lock();
    state_.Paused = true;
    state_.Playing = false;
}

void AudioSource::UnPause() {
    auto lock = Mixer().Lock();
    if (!state_.Paused) return;
    state_.Paused = false;
    state_.Playing = state_.Main.Active || !state_.OneShots.empty();
}

void AudioSource::Stop() {
    AudioVoice stopped;
    std::vector<AudioVoice> oneShots;
    auto lock = Mixer().Lock();
    std::swap(stopped, state_.Main);
    std::swap(oneShots, state_.OneShots);
    state_.Paused = false;
    state_.Playing = false;
}

void AudioSource::PlayOneShot(const std::shared_ptr<AudioClip>& clip, float volumeScale) {
    if (!clip) {
        Log::Warning("PlayOneShot was called without a clip");
        return;
    }
    AudioVoice voice = NewVoice(clip, 0, std::max(0.0f, volumeScale));
    if (!voice.Active) return;
    auto lock = Mixer().Lock();
    // The one-shot is queued even on a paused source. Playing then stays false until UnPause finds
    // the list not empty.
    state_.OneShots.push_back(std::move(voice));
    state_.Playing = !state_.Paused;
}

bool AudioSource::IsPlaying() const {
    auto lock = Mixer().Lock();
    return state_.Playing;
}

float AudioSource::Time() const {
    auto lock = Mixer().Lock();
    if (!state_.Main.Active) return 0;
    // Divided as doubles and narrowed last: 22050 frames at 44100 Hz give 0.5 s, whatever the
    // pitch.
    return float(state_.Main.Position / state_.Main.SampleRate);
}

void AudioSource::SetVolume(float volume) {
    auto lock = Mixer().Lock();
    state_.Volume = std::clamp(volume, 0.0f, 1.0f);
}

float AudioSource::Volume() const {
    auto lock = Mixer().Lock();
    return state_.Volume;
}

void AudioSource::SetPitch(float pitch) {
    auto lock = Mixer().Lock();
    // The lower bound stays above zero, so a pitch of 0 becomes 0.05 and the voice still moves on.
    state_.Pitch = std::clamp(pitch, 0.05f, 4.0f);
}

float AudioSource::Pitch() const {
    auto lock = Mixer().Lock();
    return state_.Pitch;
}

void AudioSource::SetLoop(bool loop) {
    auto lock = Mixer().Lock();
    state_.Loop = loop;
}

bool AudioSource::Loop() const {
    auto lock = Mixer().Lock();
    return state_.Loop;
}

void AudioSource::SetMute(bool mute) {
    auto lock = Mixer().Lock();
    state_.Mute = mute;
}

bool AudioSource::Mute() const {
    auto lock = Mixer().Lock();
    return state_.Mute;
}

void AudioSource::SetSpatial(bool spatial) {
    auto lock = Mixer().Lock();
    state_.Spatial = spatial;
}

bool AudioSource::Spatial() const {
    auto lock = Mixer().Lock();
    return state_.Spatial;
}

void AudioSource::SetPosition(float x, float y, float z) {
    auto lock = Mixer().Lock();
    state_.Position = {x, y, z};
}

void AudioSource::SetDistanceRange(float minDistance, float maxDistance) {
    auto lock = Mixer().Lock();
    state_.MinDistance = std::max(0.0f, minDistance);
    // The maximum is raised to the minimum already stored, so the range is never inverted: (10, 5)
    // becomes 10 to 10.
    state_.MaxDistance = std::max(state_.MinDistance, maxDistance);
}

float AudioSource::MinDistance() const {
    auto lock = Mixer().Lock();
    return state_.MinDistance;
}

float AudioSource::MaxDistance() const {
    auto lock = Mixer().Lock();
    return state_.MaxDistance;
}

float AudioSource::DistanceGain() const {
    auto lock = Mixer().Lock();
    return Mixer().DistanceGain(state_);
}

void AudioSource::SetLowPass(bool enabled) {
    auto lock = Mixer().Lock();
    // Only switching from off to on clears the filter's history. Doing so on a repeated call would
    // make a running sound jump.
    if (enabled && !state_.LowPassEnabled) state_.Filter.Reset();
    state_.LowPassEnabled = enabled;
}

bool AudioSource::LowPass() const {
    auto lock = Mixer().Lock();
    return state_.LowPassEnabled;
}

void AudioSource::SetLowPassCutoff(float hertz) {
    auto lock = Mixer().Lock();
    // Only the floor is set here. The upper limit depends on the sample rate, so
    // LowPassFilter::Design applies it.
    state_.LowPassCutoff = std::max(10.0f, hertz);
}

float AudioSource::LowPassCutoff() const {
    auto lock = Mixer().Lock();
    return state_.LowPassCutoff;
}

}  // namespace platform
