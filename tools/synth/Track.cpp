/*
 * Sums sounds into one sample buffer without limiting them, leaving Finish to level a copy, so
 * more can be added afterwards.
 */
#include "Track.h"

#include <algorithm>
#include <cmath>

namespace synth {

Track::Track(double loopSeconds)
    : samples_(std::size_t(std::lround(loopSeconds * SampleRate))), loop_(true) {}

void Track::Add(double seconds, const std::vector<float>& sound, float gain) {
    const std::size_t start = std::size_t(std::lround(seconds * SampleRate));
    // Growing first keeps each index below the size, so the modulo wraps only in a looping track.
    if (!loop_ && samples_.size() < start + sound.size()) samples_.resize(start + sound.size());
    for (std::size_t i = 0; i < sound.size(); ++i) {
        samples_[(start + i) % samples_.size()] += sound[i] * gain;
    }
}

std::vector<float> Track::Finish(float peak, float rms) const {
    std::vector<float> out = samples_;
    float loudest = 0;
    double energy = 0;
    for (float sample : out) {
        loudest = std::max(loudest, std::fabs(sample));
        energy += double(sample) * sample;
    }
    // A silent or empty track skips this, as its loudness would be a zero divisor.
    if (loudest > 0) {
        float gain = peak / loudest;
        // The smaller gain wins: peak 0.9 over loudest 0.5 gives 1.8, but rms 0.1 over a measured
        // 0.2 gives 0.5.
        if (rms > 0) gain = std::min(gain, rms / float(std::sqrt(energy / double(out.size()))));
        for (float& sample : out)
            sample *= gain;
    }
    if (!loop_) {
        // 88 samples, about 2 ms, or the whole track if shorter.
        const std::size_t fadeIn = std::min<std::size_t>(out.size(), SampleRate / 500);
        for (std::size_t i = 0; i < fadeIn; ++i)
            out[i] *= float(i) / float(fadeIn);
        const std::size_t fadeOut = std::min<std::size_t>(out.size(), SampleRate / 100);
        for (std::size_t i = 0; i < fadeOut; ++i)
            out[out.size() - 1 - i] *= float(i) / float(fadeOut);
    }
    return out;
}

}  // namespace synth
