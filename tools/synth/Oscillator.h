#pragma once
// Waveforms of a phase counted in cycles, and the pitch of note names.
#include <cmath>
#include <numbers>
#include <string_view>

namespace synth {

inline float Sine(double phase) {
    return float(std::sin(2.0 * std::numbers::pi * phase));
}
inline float Triangle(double phase) {
    const double f = phase - std::floor(phase);
    return float(f < 0.5 ? 4.0 * f - 1.0 : 3.0 - 4.0 * f);
}
inline float Saw(double phase) {
    return float(2.0 * (phase - std::floor(phase)) - 1.0);
}
inline float Square(double phase, double duty = 0.5) {
    return phase - std::floor(phase) < duty ? 1.0f : -1.0f;
}

/// Hertz of a note name such as "C5", "F#4" or "Bb3" (A4 = 440 Hz); 0 for anything else.
float NoteFrequency(std::string_view name);

}  // namespace synth
