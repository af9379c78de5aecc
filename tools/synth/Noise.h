#pragma once
// White noise from a fixed-seed generator, so every build writes the same files.
#include <cstdint>

namespace synth {

class Noise {
public:
    explicit Noise(std::uint32_t seed) : state_(seed * 2654435761u + 1u) {}

    /// Uniform in [-1, 1).
    float Next() {
        state_ = state_ * 1664525u + 1013904223u;
        return float(state_ >> 8) / float(1u << 23) - 1.0f;
    }
    /// Uniform in [low, high).
    float Between(float low, float high) { return low + (Next() + 1.0f) * 0.5f * (high - low); }

private:
    std::uint32_t state_;
};

}  // namespace synth
