/*
 * Turns a note name into its pitch by way of a semitone number, returning 0 for names it cannot
 * read.
 */
#include "Oscillator.h"

namespace synth {

float NoteFrequency(std::string_view name) {
    static constexpr int Steps[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') return 0;
    int semitone = Steps[name[0] - 'A'];
    std::size_t at = 1;
    if (name[at] == '#')
        ++semitone, ++at;
    else if (name[at] == 'b')
        --semitone, ++at;
    // Exactly one digit must remain. The length is tested first, so "C#" is turned down without
    // reading past its end.
    if (at + 1 != name.size() || name[at] < '0' || name[at] > '9') return 0;
    // A4 gives 12 * 5 + 9 = 69, the 440 Hz reference; C5 gives 72, about 523 Hz.
    const int midi = 12 * (name[at] - '0' + 1) + semitone;
    return float(440.0 * std::pow(2.0, (midi - 69) / 12.0));
}

}  // namespace synth
