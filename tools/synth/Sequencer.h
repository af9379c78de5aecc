#pragma once
// A tiny step sequencer: a pattern of space-separated steps, each a note name ("E5"), "-" to hold the note
// before it one more step, or "." for a rest.
#include "Track.h"

#include <functional>
#include <string_view>
#include <vector>

namespace synth {

using Instrument = std::function<std::vector<float>(float frequency, float seconds)>;

class Sequencer {
public:
    Sequencer(Track& track, double stepSeconds) : track_(track), stepSeconds_(stepSeconds) {}

    /// Plays the pattern from step `firstStep` on. Returns the number of steps in the pattern.
    int Play(int firstStep, std::string_view pattern, const Instrument& instrument, float gain);

private:
    Track& track_;
    double stepSeconds_;
};

}  // namespace synth
