#pragma once
// The gentlest filter (6 dB per octave): enough to soften a square wave or thin out noise.
#include <cmath>
#include <numbers>

namespace synth {

class OnePoleFilter {
public:
    /// The low-passed sample; High() then gives the high-passed one of the same input.
    float Low(float input, float cutoffHz, int sampleRate) {
        const float k = 1.0f - std::exp(-2.0f * std::numbers::pi_v<float> * cutoffHz / float(sampleRate));
        state_ += k * (input - state_);
        last_ = input;
        return state_;
    }
    float High() const { return last_ - state_; }

private:
    float state_ = 0;
    float last_ = 0;
};

}  // namespace synth
