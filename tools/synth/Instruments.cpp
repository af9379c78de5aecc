/*
 * Renders single notes and drum hits, sample by sample, into mono buffers. Each voice sizes its
 * buffer from the duration, runs an oscillator or noise through it, filtered in some voices, and
 * multiplies by a loudness curve that keeps the ends from clicking. Phases are counted in cycles,
 * and voices with a moving pitch add them up step by step. All state is local to a call, so the
 * same arguments give the same samples.
 */
#include "Instruments.h"

#include "Envelope.h"
#include "Noise.h"
#include "OnePoleFilter.h"
#include "Oscillator.h"
#include "Track.h"

#include <algorithm>
#include <cmath>

namespace synth {
namespace {

std::vector<float> Silence(float seconds) {
    // The count is cut down to whole samples, and the vector starts them at zero. The duration
    // must not be negative.
    return std::vector<float>(std::size_t(seconds * SampleRate));
}

double TimeOf(std::size_t i) {
    return double(i) / SampleRate;
}

/// Fades the last 5 ms out, so a note cut off at its end does not click.
std::vector<float> FadeTail(std::vector<float> sound) {
    // Capped at the buffer's size, so a shorter sound fades over its whole length and the index
    // below cannot wrap. An empty one is left alone.
    const std::size_t fade = std::min<std::size_t>(sound.size(), SampleRate / 200);
    for (std::size_t i = 0; i < fade; ++i)
        sound[sound.size() - 1 - i] *= float(i) / float(fade);
    return sound;
}

}  // namespace

std::vector<float> Lead(float frequency, float seconds) {
    const Envelope envelope(0.01f, 0.08f, 0.7f, 0.15f);
    // The release comes after the held time, so a 0.25 s note fills 0.4 s.
    std::vector<float> out = Silence(seconds + envelope.Release());
    double phase = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = TimeOf(i);
        // Vibrato waits 120 ms, so short notes stay steady; then it bends the pitch by up to 0.4 %
        // either way, 5.5 times a second.
        const double vibrato = t > 0.12 ? 0.004 * std::sin(2 * std::numbers::pi * 5.5 * t) : 0;
        // Adding up the phase keeps the wave continuous while the pitch moves; frequency * t would
        // make it jump.
        phase += frequency * (1 + vibrato) / SampleRate;
        out[i] = (0.65f * Sine(phase) + 0.35f * Triangle(phase)) * envelope.At(float(t), seconds);
    }
    return out;
}

std::vector<float> Pluck(float frequency, float seconds) {
    std::vector<float> out = Silence(seconds + 0.05f);
    OnePoleFilter filter;
    double phase = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = float(TimeOf(i));
        phase += double(frequency) / SampleRate;
        const float tone = 0.7f * Triangle(phase) + 0.3f * Saw(phase);
        // Three factors: a 4 ms rise against a click, an exponential decay, and a 50 ms linear
        // fade once the held time is over, which fills the extra 0.05 s of the buffer.
        const float level = std::min(1.0f, t / 0.004f) * std::exp(-t / 0.3f) *
                            (t < seconds ? 1.0f : std::max(0.0f, 1.0f - (t - seconds) / 0.05f));
        // The cutoff drops from 2800 Hz towards 300 Hz with a time constant of 80 ms, against 300
        // ms for the loudness, so the note dulls well before it dies away.
        out[i] = filter.Low(tone, 300 + 2500 * std::exp(-t / 0.08f), SampleRate) * level;
    }
    return out;
}

std::vector<float> Pad(float frequency, float seconds) {
    const Envelope envelope(0.25f, 0.3f, 0.8f, 0.6f);
    std::vector<float> out = Silence(seconds + envelope.Release());
    OnePoleFilter first;
    OnePoleFilter second;
    double a = 0;
    // Starts the second saw part-way through its cycle, so the two do not begin as one louder saw.
    // At 200 Hz they run at 200.6 and 199.4 Hz and beat 1.2 times a second.
    double b = 0.37;
    for (std::size_t i = 0; i < out.size(); ++i) {
        a += frequency * 1.003 / SampleRate;
        b += frequency * 0.997 / SampleRate;
        const float tone = 0.5f * (Saw(a) + Saw(b));
        // Two filters in series double the slope of one. Each needs its own object, as each keeps
        // its own state.
        out[i] = second.Low(first.Low(tone, 1400, SampleRate), 1400, SampleRate) *
                 envelope.At(float(TimeOf(i)), seconds);
    }
    return out;
}

std::vector<float> Bell(float frequency, float seconds, float ratio, float brightness) {
    std::vector<float> out = Silence(seconds);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = TimeOf(i);
        // Scales with the length: at the end the level is exp(-4), about 0.018, and FadeTail takes
        // away that remainder.
        const double decay = std::exp(-t / (0.25 * seconds));
        // The modulator dies about twice as fast as the tone, so the bell starts bright and ends
        // close to a plain sine.
        const double modulator = brightness * std::exp(-t / (0.12 * seconds)) * Sine(frequency * ratio * t);
        // The modulator is in radians while Sine counts cycles, hence the division by 2 pi.
        out[i] = float(std::min(1.0, t / 0.002) * decay *
                       Sine(frequency * t + modulator / (2 * std::numbers::pi)));
    }
    return FadeTail(std::move(out));
}

std::vector<float> Chip(float frequency, float seconds, float duty, float cutoffHz) {
    const Envelope envelope(0.004f, 0.05f, 0.6f, 0.05f);
    std::vector<float> out = Silence(seconds + envelope.Release());
    OnePoleFilter filter;
    double phase = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        phase += double(frequency) / SampleRate;
        out[i] =
            filter.Low(Square(phase, duty), cutoffHz, SampleRate) * envelope.At(float(TimeOf(i)), seconds);
    }
    return out;
}

std::vector<float> Glide(float fromHz, float toHz, float seconds) {
    std::vector<float> out = Silence(seconds);
    double phase = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double progress = TimeOf(i) / seconds;
        // Moves by equal ratios in equal times, as the ear hears pitch: halfway from 1300 to 900
        // Hz it is at about 1082 Hz, not 1100. Both ends must be above zero.
        phase += (fromHz * std::pow(toHz / fromHz, progress)) / SampleRate;
        out[i] = float(Sine(phase) * std::min(1.0, TimeOf(i) / 0.005) * (1 - progress));
    }
    return out;
}

std::vector<float> Kick(float seconds) {
    std::vector<float> out = Silence(seconds);
    double phase = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = TimeOf(i);
        // The pitch falls from 160 Hz towards 50 Hz within a few hundredths of a second, which
        // makes the thump.
        phase += (50 + 110 * std::exp(-t / 0.03)) / SampleRate;
        out[i] = float(Sine(phase) * std::exp(-t / (0.35 * seconds)));
    }
    return FadeTail(std::move(out));
}

std::vector<float> Snare(unsigned seed) {
    std::vector<float> out = Silence(0.2f);
    Noise noise(seed);
    OnePoleFilter filter;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = TimeOf(i);
        // Called to advance the filter; the result is dropped because High() below gives what
        // remains above the cutoff.
        filter.Low(noise.Next(), 1500, SampleRate);
        out[i] = float((0.7 * filter.High() + 0.4 * Sine(190 * t)) * std::exp(-t / 0.05));
    }
    return FadeTail(std::move(out));
}

std::vector<float> HiHat(unsigned seed) {
    std::vector<float> out = Silence(0.06f);
    Noise noise(seed);
    OnePoleFilter filter;
    for (std::size_t i = 0; i < out.size(); ++i) {
        filter.Low(noise.Next(), 7000, SampleRate);
        out[i] = float(filter.High() * std::exp(-TimeOf(i) / 0.012));
    }
    return FadeTail(std::move(out));
}

std::vector<float> Whoosh(float fromHz, float toHz, float seconds, unsigned seed) {
    std::vector<float> out = Silence(seconds);
    Noise noise(seed);
    OnePoleFilter first;
    OnePoleFilter second;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double progress = TimeOf(i) / seconds;
        const float cutoff = float(fromHz * std::pow(toHz / fromHz, progress));
        // Half a sine wave, squared below: 0 at the start, 0.5 at a quarter, 1 in the middle and
        // back towards 0, so no separate tail fade is needed.
        const float shape = float(std::sin(std::numbers::pi * progress));
        out[i] = second.Low(first.Low(noise.Next(), cutoff, SampleRate), cutoff, SampleRate) * shape * shape;
    }
    return out;
}

}  // namespace synth
