/*
 * Computes a note's loudness from straight lines: up to 1, down to the sustain level, flat, then
 * down to 0 after the gate.
 */
#include "Envelope.h"

#include <algorithm>

namespace synth {

float Envelope::Held(float time) const {
    if (time < attack_) return time / attack_;
    if (time < attack_ + decay_) return 1.0f - (1.0f - sustain_) * (time - attack_) / decay_;
    return sustain_;
}

float Envelope::At(float time, float gate) const {
    if (time < 0) return 0;
    if (time < gate) return Held(time);
    // The release starts from the level reached at the gate, not from sustain: with a 0.1 s attack
    // and a 0.05 s gate it falls from 0.5.
    return Held(gate) * std::max(0.0f, 1.0f - (time - gate) / release_);
}

}  // namespace synth
