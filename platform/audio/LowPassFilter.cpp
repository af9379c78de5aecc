#include "platform/audio/LowPassFilter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform {
namespace {
constexpr float Resonance = 1.0f;  // Q of the filter: a slight bump at the cutoff, as mixers usually default
}

void LowPassFilter::Design(float cutoffHz, int sampleRate) {
    cutoff_ = cutoffHz;
    sampleRate_ = sampleRate;
    const float frequency = std::clamp(cutoffHz, 10.0f, 0.45f * float(sampleRate));
    const float omega = 2.0f * std::numbers::pi_v<float> * frequency / float(sampleRate);
    const float alpha = std::sin(omega) / (2.0f * Resonance);
    const float cosine = std::cos(omega);
    const float a0 = 1.0f + alpha;
    b1_ = (1.0f - cosine) / a0;
    b0_ = b1_ * 0.5f;
    b2_ = b0_;
    a1_ = -2.0f * cosine / a0;
    a2_ = (1.0f - alpha) / a0;
}

void LowPassFilter::Process(float* stereo, int frames, float cutoffHz, int sampleRate) {
    if (cutoffHz != cutoff_ || sampleRate != sampleRate_) Design(cutoffHz, sampleRate);
    // Both channels in one pass: their two feedback chains then overlap in the processor.
    float leftZ1 = z1_[0], leftZ2 = z2_[0], rightZ1 = z1_[1], rightZ2 = z2_[1];
    for (int i = 0; i < frames; ++i) {
        const float left = stereo[2 * i];
        const float right = stereo[2 * i + 1];
        // Transposed direct form II: two state values per channel.
        const float leftOut = b0_ * left + leftZ1;
        const float rightOut = b0_ * right + rightZ1;
        leftZ1 = b1_ * left - a1_ * leftOut + leftZ2;
        rightZ1 = b1_ * right - a1_ * rightOut + rightZ2;
        leftZ2 = b2_ * left - a2_ * leftOut;
        rightZ2 = b2_ * right - a2_ * rightOut;
        stereo[2 * i] = leftOut;
        stereo[2 * i + 1] = rightOut;
    }
    // A decaying tail would otherwise sink into denormals, which are slow on most processors.
    const auto flush = [](float z) { return std::fabs(z) < 1e-15f ? 0.0f : z; };
    z1_[0] = flush(leftZ1);
    z2_[0] = flush(leftZ2);
    z1_[1] = flush(rightZ1);
    z2_[1] = flush(rightZ2);
}

void LowPassFilter::Reset() {
    z1_[0] = z1_[1] = z2_[0] = z2_[1] = 0;
}

}  // namespace platform
