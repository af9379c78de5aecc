/*
 * Voices advance along two paths: Render resamples them into sound chunk by chunk, and Advance
 * moves their positions by the same rules without reading samples. In Render each source's voices
 * are summed in scratch_, filtered, scaled by gain and added to the output, which is clamped at
 * the end. Both paths only mark finished voices inactive. Publish later removes the one-shots
 * among them and refreshes each source's Playing flag. Add, remove and set calls rely on the
 * caller holding the lock; Render, Advance and Publish take it themselves, so calling them with it
 * held would deadlock.
 */
#include "platform/audio/AudioMixer.h"

#include "platform/log/Log.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <utility>

namespace platform {
namespace {

// Maps 16-bit samples to -1 up to just under 1: -32768 becomes -1 and 16384 becomes 0.5.
constexpr float SampleScale = 1.0f / 32768.0f;

/// Lets a chunk of `frames` output frames pass against the voice's delay. False when the voice stays silent
/// for the whole chunk; else outStart is the first frame it sounds in.
bool Skip(AudioVoice& voice, int frames, int sampleRate, int& outStart) {
    outStart = 0;
    if (voice.DelaySeconds <= 0) return true;
    // At 48000 Hz a delay of 0.01 s is 480 frames: a chunk of 256 passes in silence, and the next
    // one starts about 224 frames in.
    const double delayFrames = voice.DelaySeconds * sampleRate;
    if (delayFrames >= frames) {
        voice.DelaySeconds -= double(frames) / sampleRate;
        return false;
    }
    // Rounded up so the voice never starts early. The result may equal `frames`, in which case
    // nothing is mixed and the voice begins with the next chunk.
    outStart = int(std::ceil(delayFrames));
    voice.DelaySeconds = 0;
    return true;
}

void EndOrWrap(AudioVoice& voice, bool loop) {
    const double length = double(voice.Frames);
    if (voice.Position < length) return;
    if (loop) {
        // The remainder keeps the overshoot, so loops stay in time: position 1003.5 in a clip of
        // 1000 frames becomes 3.5. It also covers several lengths passed in one long step.
        voice.Position = std::fmod(voice.Position, length);
    } else {
        voice.Active = false;
    }
}

/// The voice's samples from `frame` on, and how many frames follow there (at least two unless `frame` is
/// the last). A streamed voice decodes as it goes.
const std::int16_t* FramesFrom(AudioVoice& voice, std::int64_t frame, std::int64_t& outCount) {
    if (voice.Stream) return voice.Stream->FramesFrom(frame, outCount);
    outCount = voice.Frames - frame;
    return voice.Pcm->Samples.data() + frame * voice.Channels;
}

const std::int16_t* FirstFrame(const AudioVoice& voice) {
    return voice.Stream ? voice.Stream->FirstFrame() : voice.Pcm->Samples.data();
}

/// Adds the voice, resampled by linear interpolation, into a stereo buffer.
void MixVoice(AudioVoice& voice, float* stereo, int frames, int sampleRate, float pitch, bool loop) {
    int start = 0;
    if (!Skip(voice, frames, sampleRate, start)) return;
    const int channels = voice.Channels;
    const std::int64_t length = voice.Frames;
    // Source frames per output frame: a 44100 Hz clip at pitch 1 in a 48000 Hz mix steps by
    // 0.91875.
    const double step = double(voice.SampleRate) * pitch / sampleRate;
    const float scale = voice.VolumeScale * SampleScale;
    // The samples at hand: frames [first, end) at data.
    const std::int16_t* data = nullptr;
    std::int64_t first = 0, end = 0;
    double position = voice.Position;
    for (int i = start; i < frames; ++i) {
        const std::int64_t index = std::int64_t(position);
        const bool last = index + 1 >= length;
        // Interpolation needs this frame and the next, so a new run is fetched when either lies
        // outside the one at hand; the clip's last frame needs no successor. The empty initial
        // range forces the first fetch, and a wrapped loop comes back here through index < first.
        if (index < first || index >= end || (!last && index + 1 >= end)) {
            std::int64_t count = 0;
            data = FramesFrom(voice, index, count);
            first = index;
            end = index + count;
        }
        const std::int16_t* a = data + (index - first) * channels;
        const std::int16_t* b = !last  ? a + channels
                                : loop ? FirstFrame(voice)
                                       : a;  // a loop blends into its start
        // Subtracted as doubles and only then narrowed, since a float could not hold a large
        // position together with its fraction.
        const float fraction = float(position - double(index));
        if (channels == 1) {
            const float sample = (a[0] + (float(b[0]) - a[0]) * fraction) * scale;
            stereo[2 * i] += sample;
            stereo[2 * i + 1] += sample;
        } else {
            // Reads channels 0 and 1, so each frame must hold at least two samples here.
            stereo[2 * i] += (a[0] + (float(b[0]) - a[0]) * fraction) * scale;
            stereo[2 * i + 1] += (a[1] + (float(b[1]) - a[1]) * fraction) * scale;
        }
        position += step;
        // Checked after each output frame, as a very short loop can wrap many times in one chunk.
        // The position goes back into the voice first because EndOrWrap works on that.
        if (position >= double(length)) {
            voice.Position = position;
            EndOrWrap(voice, loop);
            if (!voice.Active) return;
            position = voice.Position;
        }
    }
    voice.Position = position;
}

void AdvanceVoice(AudioVoice& voice, double seconds, float pitch, bool loop) {
    if (voice.DelaySeconds > 0) {
        // The delay uses up time first: with 0.3 s of delay and a step of 0.5 s, 0.2 s are left to
        // play, or 9600 frames at 48000 Hz and pitch 1.
        const double waited = std::min(voice.DelaySeconds, seconds);
        voice.DelaySeconds -= waited;
        seconds -= waited;
    }
    voice.Position += seconds * voice.SampleRate * pitch;
    EndOrWrap(voice, loop);
}

// A paused source is skipped entirely, so its positions and delays stand still. Publish uses the
// same test for Playing.
bool Sounds(const AudioSourceState& source) {
    return !source.Paused && (source.Main.Active || !source.OneShots.empty());
}

}  // namespace

AudioMixer& AudioMixer::Instance() {
    // Never destroyed: sources held by other statics may still unregister during exit.
    static AudioMixer* mixer = new AudioMixer();
    return *mixer;
}

void AudioMixer::AddSource(AudioSourceState* source) {
    sources_.push_back(source);
}

void AudioMixer::RemoveSource(AudioSourceState* source) {
    std::erase(sources_, source);
}

void AudioMixer::AddListener(const AudioPoint* position) {
    listeners_.push_back(position);
}

void AudioMixer::RemoveListener(const AudioPoint* position) {
    std::erase(listeners_, position);
}

void AudioMixer::SetOutputVolume(float volume) {
    outputVolume_ = std::clamp(volume, 0.0f, 1.0f);
}

float AudioMixer::LinearRolloff(float distance, float minDistance, float maxDistance) {
    if (distance <= minDistance) return 1;
    if (distance >= maxDistance) return 0;
    // Reached only when distance lies strictly between the two limits, so the divisor cannot be
    // zero. With limits 1 and 5, a distance of 2 gives 0.75.
    return 1 - (distance - minDistance) / (maxDistance - minDistance);
}

float AudioMixer::DistanceGain(const AudioSourceState& source) const {
    if (!source.Spatial) return 1;
    const AudioPoint listener = listeners_.empty() ? AudioPoint{} : *listeners_.back();
    const float dx = source.Position.X - listener.X;
    const float dy = source.Position.Y - listener.Y;
    const float dz = source.Position.Z - listener.Z;
    return LinearRolloff(std::sqrt(dx * dx + dy * dy + dz * dz), source.MinDistance, source.MaxDistance);
}

void AudioMixer::Render(float* out, int frames) {
    std::lock_guard lock(mutex_);
    // scratch_ holds one chunk, so longer requests are split: 600 frames become 256, 256 and 88.
    // The lock covers them all, so edits take effect between calls, not within one.
    for (int done = 0; done < frames; done += ChunkFrames) {
        RenderChunk(out + 2 * done, std::min(ChunkFrames, frames - done));
    }
}

void AudioMixer::RenderChunk(float* out, int frames) {
    // Voices are added to the buffer, so it must start at zero; this is also the silence heard
    // while paused.
    std::memset(out, 0, sizeof(float) * 2 * std::size_t(frames));
    if (paused_) return;
    const double seconds = double(frames) / sampleRate_;
    for (AudioSourceState* source : sources_) {
        if (!Sounds(*source)) continue;
        const float gain = source->Mute ? 0.0f : source->Volume * outputVolume_ * DistanceGain(*source);
        if (gain <= 0) {
            // Silent sources still move on, so they end on time.
            if (source->Main.Active) AdvanceVoice(source->Main, seconds, source->Pitch, source->Loop);
            for (AudioVoice& voice : source->OneShots) {
                // One-shots never loop, even on a looping source. Ended ones stay in the list
                // until Publish, because erasing them here would free memory on the audio thread.
                if (voice.Active) AdvanceVoice(voice, seconds, source->Pitch, false);
            }
            continue;
        }
        std::memset(scratch_, 0, sizeof(float) * 2 * std::size_t(frames));
        if (source->Main.Active)
            MixVoice(source->Main, scratch_, frames, sampleRate_, source->Pitch, source->Loop);
        for (AudioVoice& voice : source->OneShots) {
            if (voice.Active) MixVoice(voice, scratch_, frames, sampleRate_, source->Pitch, false);
        }
        // Runs on the sum of the source's voices, so its one Filter is called once per chunk
        // however many voices play.
        if (source->LowPassEnabled)
            source->Filter.Process(scratch_, frames, source->LowPassCutoff, sampleRate_);
        for (int i = 0; i < 2 * frames; ++i)
            out[i] += scratch_[i] * gain;
    }
    // Clamped only after all sources are summed: 0.8 + 0.7 - 0.6 gives 0.9, whereas clamping along
    // the way would give 0.4.
    for (int i = 0; i < 2 * frames; ++i)
        out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

void AudioMixer::Advance(double seconds) {
    std::lock_guard lock(mutex_);
    if (paused_ || seconds <= 0) return;
    for (AudioSourceState* source : sources_) {
        if (!Sounds(*source)) continue;
        if (source->Main.Active) AdvanceVoice(source->Main, seconds, source->Pitch, source->Loop);
        for (AudioVoice& voice : source->OneShots) {
            if (voice.Active) AdvanceVoice(voice, seconds, source->Pitch, false);
        }
    }
}

void AudioMixer::Publish() {
    std::vector<AudioVoice> ended;                        // freed after the lock is released
    std::vector<std::pair<std::string, double>> damaged;  // logged then too
    {
        std::lock_guard lock(mutex_);
        auto report = [&damaged](const AudioVoice& voice) {
            if (voice.Stream && voice.Stream->TakeDamageReport())
                damaged.emplace_back(voice.Stream->Name(),
                                     double(voice.Stream->DamagedAt()) / voice.SampleRate);
        };
        for (AudioSourceState* source : sources_) {
            report(source->Main);
            for (AudioVoice& voice : source->OneShots) {
                // Must come before the move below, which takes the stream out of the voice.
                report(voice);
                if (!voice.Active) ended.push_back(std::move(voice));
            }
            std::erase_if(source->OneShots, [](const AudioVoice& voice) { return !voice.Active; });
            // Set after the erase, so a source whose last one-shot has just ended already reads as
            // not playing.
            source->Playing = Sounds(*source);
        }
    }
    for (const auto& [name, seconds] : damaged)
        Log::Error("Audio clip '{}' is damaged {:.2f} s in: it plays on as silence from there", name,
                   seconds);
}

}  // namespace platform
