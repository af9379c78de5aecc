/*
 * Splits a text pattern into steps and adds one rendered note to the track for each note name,
 * timed by its step index. Holds are counted ahead, so the instrument renders a held note once at
 * full length.
 */
#include "Sequencer.h"

#include "Oscillator.h"

#include <string>

namespace synth {
namespace {

std::vector<std::string_view> Steps(std::string_view pattern) {
    std::vector<std::string_view> steps;
    std::size_t at = 0;
    while (at < pattern.size()) {
        // After the last step find returns npos, which min turns into the pattern's end. Repeated
        // spaces give empty pieces, which are skipped and take no time.
        const std::size_t end = std::min(pattern.find(' ', at), pattern.size());
        if (end > at) steps.push_back(pattern.substr(at, end - at));
        at = end + 1;
    }
    return steps;
}

}  // namespace

int Sequencer::Play(int firstStep, std::string_view pattern, const Instrument& instrument, float gain) {
    const std::vector<std::string_view> steps = Steps(pattern);
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const float frequency = NoteFrequency(steps[i]);
        // Rests, holds and unreadable names all have frequency 0: they add no sound but still use
        // up their step.
        if (frequency <= 0) continue;
        std::size_t length = 1;
        // "G4 - - ." gives length 3, so with 0.25 s steps the note is held for 0.75 s.
        while (i + length < steps.size() && steps[i + length] == "-")
            ++length;
        track_.Add((firstStep + double(i)) * stepSeconds_,
                   instrument(frequency, float(length * stepSeconds_)), gain);
    }
    return int(steps.size());
}

}  // namespace synth
