/*
 * Composes the background tune and the effects by layering notes, drums and shaped noise on a
 * Track. Each maker creates its own Track, adds buffers at start times in seconds with a gain, and
 * returns what Finish makes of the mix. The tune is driven by chord and melody tables through a
 * Sequencer, while the effects place their layers by hand. The table at the end pairs each maker
 * with a name. Noise seeds are fixed numbers, so no layer depends on outside randomness.
 */
#include "Sounds.h"

#include "Instruments.h"
#include "Noise.h"
#include "OnePoleFilter.h"
#include "Oscillator.h"
#include "Sequencer.h"
#include "Track.h"

#include <array>
#include <cmath>
#include <string>

namespace synth {
namespace {

// Effects are matched in loudness, within a ceiling for their peaks.
constexpr float EffectPeak = 0.85f;
constexpr float EffectLoudness = 0.16f;

float Note(const char* name) {
    return NoteFrequency(name);
}

// --- The background tune: 16 bars at 120 beats a minute, eighth-note steps, 32 s that loop seamlessly ---

constexpr double Beat = 0.5;
constexpr double Step = Beat / 2;
constexpr int StepsPerBar = 8;
constexpr int Bars = 16;

// Note names as the sequencer reads them. Tones sound together in the pad and one after another in
// the bell arpeggio.
struct Chord {
    const char* Root;  // bass, with its fifth and octave
    const char* Fifth;
    const char* Octave;
    std::array<const char*, 3> Tones;
};

// One chord per bar, so the four go round four times in the tune. The upper tones stay between B3
// and A4, which keeps the pad moving in small steps while the bass leaps.
constexpr std::array<Chord, 4> Progression = {{
    {"C3", "G3", "C4", {"C4", "E4", "G4"}},
    {"G2", "D3", "G3", {"B3", "D4", "G4"}},
    {"A2", "E3", "A3", {"C4", "E4", "A4"}},
    {"F2", "C3", "F3", {"C4", "F4", "A4"}},
}};

// One string per bar, each of exactly eight steps. Every bar starts at its own fixed step, so a
// longer string would run into the next bar and a shorter one would leave a gap. A "-" cannot
// carry a note over from the bar before, as each string is played on its own.
constexpr std::array<const char*, Bars> Melody = {
    "G4 C5 E5 G5 - E5 D5 C5", "D5 - B4 - G4 - B4 D5",  "C5 - E5 - A5 - G5 E5",  "F5 - E5 D5 C5 - - .",
    "G4 C5 E5 G5 - E5 G5 C6", "B5 - A5 G5 D5 - G5 -",  "A5 - G5 E5 C5 - E5 G5", "F5 E5 D5 C5 D5 - - .",
    "E6 - D6 C6 G5 - C6 -",   "D6 - C6 B5 G5 - B5 D6", "C6 - B5 A5 E5 - A5 C6", "A5 - G5 F5 G5 A5 G5 .",
    "G4 C5 E5 G5 - E5 D5 C5", "D5 - B4 - G4 - B4 D5",  "C5 - E5 - A5 - G5 E5",  "F5 - A5 - G5 - - .",
};

std::vector<float> Background() {
    // The length is given up front, 16 * 8 * 0.25 = 32 s; the effects create their tracks without
    // one.
    Track track(Bars * StepsPerBar * Step);
    Sequencer sequencer(track, Step);
    const Instrument lead = [](float f, float s) { return Lead(f, s); };
    const Instrument bass = [](float f, float s) { return Pluck(f, s); };
    const Instrument pad = [](float f, float s) { return Pad(f, s); };
    // An arpeggio step lasts only 0.25 s, so the length is raised to 0.6 s to let the chimes ring
    // into each other.
    const Instrument bell = [](float f, float s) { return Bell(f, std::max(s, 0.6f), 3.5f, 1.2f); };
    for (int bar = 0; bar < Bars; ++bar) {
        const int first = bar * StepsPerBar;
        const Chord& chord = Progression[std::size_t(bar) % Progression.size()];
        const std::string root = chord.Root;
        sequencer.Play(first, Melody[std::size_t(bar)], lead, 0.32f);
        // The first chord gives "C3 . C3 . G3 . C3 C4". Starting from a std::string is what lets
        // the + join the pieces.
        sequencer.Play(first, root + " . " + root + " . " + chord.Fifth + " . " + root + " " + chord.Octave,
                       bass, 0.4f);
        // A pattern plays one note at a time, so each chord tone gets its own, held for all eight
        // steps, or 2 s.
        for (const char* tone : chord.Tones)
            sequencer.Play(first, std::string(tone) + " - - - - - - -", pad, 0.07f);
        // The second half of the loop adds a chiming arpeggio of the chord.
        if (bar >= Bars / 2) {
            std::string pattern;
            // Three tones over eight steps run 1 2 3 1 2 3 1 2, starting afresh in each bar.
            for (int i = 0; i < StepsPerBar; ++i) {
                const std::string tone = chord.Tones[std::size_t(i % 3)];
                // The last character is the octave digit; adding one lifts the tone an octave,
                // "C4" to "C5". This relies on chord tones ending in a digit below 9.
                pattern += tone.substr(0, tone.size() - 1) + char(tone.back() + 1) + " ";
            }
            sequencer.Play(first, pattern, bell, 0.07f);
        }
        // Drums: kick on 1 and 3, snare on 2 and 4, hats on the off-beats.
        for (int beat = 0; beat < 4; ++beat) {
            // A beat is two steps: bar 1, beat 2 starts at (8 + 4) * 0.25 = 3 s, and its hat
            // follows one step later.
            const double at = (first + beat * 2) * Step;
            if (beat % 2 == 0) track.Add(at, Kick(), 0.45f);
            // The seed changes with every beat, so the hits do not all repeat the same noise.
            if (beat % 2 == 1) track.Add(at, Snare(unsigned(bar * 4 + beat)), 0.22f);
            track.Add(at + Step, HiHat(unsigned(bar * 4 + beat)), 0.12f);
        }
    }
    return track.Finish(0.6f);
}

// --- Effects ---

std::vector<float> ButtonSound() {
    Track track;
    track.Add(0, Glide(1300, 900, 0.09f), 1.0f);
    track.Add(0, Bell(Note("E6"), 0.12f, 2.0f, 0.6f), 0.3f);
    return track.Finish(EffectPeak, EffectLoudness);
}

std::vector<float> WinSound() {
    Track track;
    const char* notes[] = {"C5", "E5", "G5", "C6"};
    // The run starts its notes at 0, 0.1, 0.2 and 0.3 s, so the full chord at 0.4 s arrives in
    // time as the fifth.
    for (int i = 0; i < 4; ++i)
        track.Add(0.1 * i, Bell(Note(notes[i]), 0.6f, 3.5f, 1.5f), 0.6f);
    for (const char* tone : {"C5", "E5", "G5", "C6"})
        track.Add(0.4, Lead(Note(tone), 0.7f), 0.25f);
    track.Add(0.4, Bell(Note("C7"), 1.0f, 3.5f, 1.0f), 0.25f);
    return track.Finish(EffectPeak, EffectLoudness);
}

std::vector<float> LoseSound() {
    Track track;
    const char* notes[] = {"G4", "F#4", "F4"};
    for (int i = 0; i < 3; ++i)
        track.Add(0.28 * i, Chip(Note(notes[i]), 0.22f, 0.5f, 1200), 0.5f);
    // The last note sags and wobbles.
    std::vector<float> last = Chip(Note("E4"), 0.55f, 0.5f, 900);
    for (std::size_t i = 0; i < last.size(); ++i) {
        // Swings the loudness between 0.5 and 1, six times a second.
        last[i] *= float(0.75 + 0.25 * std::sin(2 * std::numbers::pi * 6 * double(i) / SampleRate));
    }
    // 0.84 is 3 * 0.28, the next place in the rhythm of the three notes above.
    track.Add(0.84, last, 0.5f);
    return track.Finish(EffectPeak, EffectLoudness);
}

std::vector<float> HitSound() {
    Track track;
    track.Add(0, Kick(0.28f), 1.0f);
    // Five times the 12 ms decay constant below, so the knock has faded to under 1 % where the
    // buffer ends.
    std::vector<float> knock(std::size_t(0.06 * SampleRate));
    Noise noise(11);
    OnePoleFilter filter;
    for (std::size_t i = 0; i < knock.size(); ++i) {
        knock[i] = filter.Low(noise.Next(), 2500, SampleRate) * std::exp(-float(i) / (0.012f * SampleRate));
    }
    track.Add(0, knock, 0.8f);
    return track.Finish(EffectPeak, EffectLoudness);
}

std::vector<float> GlassSound() {
    Track track;
    // One generator feeds the crash and then the shards, so changing the crash's length also
    // changes every shard after it.
    Noise noise(23);
    std::vector<float> crash(std::size_t(0.15 * SampleRate));
    OnePoleFilter filter;
    for (std::size_t i = 0; i < crash.size(); ++i) {
        filter.Low(noise.Next(), 4000, SampleRate);
        crash[i] = filter.High() * std::exp(-float(i) / (0.03f * SampleRate));
    }
    track.Add(0, crash, 0.6f);
    // Shards: short inharmonic chimes scattered over the first half second.
    for (int i = 0; i < 14; ++i) {
        // The power crowds the shards towards the start: a draw of 0.25 lands at 0.5 * 0.125 =
        // 0.0625 s rather than 0.125 s.
        const double at = 0.5 * std::pow(noise.Between(0, 1), 1.5);
        track.Add(at, Bell(noise.Between(2200, 6000), 0.25f, 1.41f, 1.5f), noise.Between(0.15f, 0.35f));
    }
    return track.Finish(EffectPeak, EffectLoudness);
}

std::vector<float> ItemSound() {
    Track track;
    track.Add(0, Glide(500, 1400, 0.14f), 0.7f);
    // Starts before the 0.14 s glide is over, so the two overlap without a gap.
    track.Add(0.1, Bell(Note("A6"), 0.25f, 2.0f, 1.0f), 0.5f);
    return track.Finish(EffectPeak, EffectLoudness);
}

std::vector<float> GoldSound() {
    Track track;
    track.Add(0, Chip(Note("B5"), 0.07f, 0.5f, 6000), 0.5f);
    std::vector<float> second = Chip(Note("E6"), 0.2f, 0.5f, 6000);
    // Chip holds a steady level, so this extra decay makes the second note ring out. The loop
    // covers the release part too.
    for (std::size_t i = 0; i < second.size(); ++i)
        second[i] *= std::exp(-float(i) / (0.1f * SampleRate));
    track.Add(0.07, second, 0.5f);
    return track.Finish(EffectPeak, EffectLoudness);
}

std::vector<float> CheerSound() {
    constexpr double Length = 1.5;
    Track track;
    Noise noise(37);
    // The crowd's roar: band-limited noise that swells and fades.
    std::vector<float> roar(std::size_t(Length * SampleRate));
    OnePoleFilter low;
    OnePoleFilter high;
    for (std::size_t i = 0; i < roar.size(); ++i) {
        const double progress = double(i) / double(roar.size());
        // A low-pass at 2500 Hz followed by a high-pass at 500 Hz leaves the band between them.
        // The outer result is unused, as High() is read next.
        high.Low(low.Low(noise.Next(), 2500, SampleRate), 500, SampleRate);
        // Full swell is reached after a sixth of the length, 0.25 s, and the power term then
        // brings it down to 0 by the end.
        roar[i] = high.High() * float(std::min(1.0, progress * 6) * std::pow(1 - progress, 1.5));
    }
    track.Add(0, roar, 1.0f);
    // Voices whooping upwards, and hand claps.
    for (int i = 0; i < 9; ++i) {
        // Drawn once and kept, because the end pitch is a multiple of it: from 400 Hz the voice
        // rises to between 560 and 760 Hz.
        const float from = noise.Between(280, 520);
        track.Add(noise.Between(0, 0.5f),
                  Glide(from, from * noise.Between(1.4f, 1.9f), noise.Between(0.4f, 0.8f)), 0.12f);
    }
    for (int i = 0; i < 24; ++i)
        track.Add(noise.Between(0.05f, 1.2f), Snare(unsigned(100 + i)), 0.25f);
    return track.Finish(EffectPeak, EffectLoudness);
}

std::vector<float> BikeSound() {
    Track track;
    // Each strike lasts 0.65 s, so the first is still ringing when the second comes.
    for (double at : {0.0, 0.22})
        track.Add(at, Bell(2100, 0.65f, 1.52f, 2.5f), 0.8f);
    return track.Finish(EffectPeak, EffectLoudness);
}

std::vector<float> CarSound() {
    Track track;
    // Start and length of each honk: a short one, then a longer one after a brief gap. F4 and A4
    // sound together as a two-tone horn.
    for (auto [at, length] : {std::pair{0.0, 0.22f}, std::pair{0.32, 0.45f}}) {
        track.Add(at, Chip(Note("F4"), length, 0.5f, 1800), 0.5f);
        track.Add(at, Chip(Note("A4"), length, 0.5f, 1800), 0.5f);
    }
    return track.Finish(EffectPeak, EffectLoudness);
}

std::vector<float> ThrowSound() {
    Track track;
    track.Add(0, Whoosh(400, 3000, 0.22f, 53), 1.0f);
    return track.Finish(EffectPeak, EffectLoudness);
}

std::vector<float> GoodSound() {
    Track track;
    track.Add(0, Bell(Note("C6"), 0.4f, 2.0f, 1.2f), 0.6f);
    track.Add(0.09, Bell(Note("G6"), 0.45f, 2.0f, 1.2f), 0.6f);
    return track.Finish(EffectPeak, EffectLoudness);
}

std::vector<float> BadSound() {
    Track track;
    track.Add(0, Chip(Note("A3"), 0.16f, 0.3f, 1500), 0.5f);
    track.Add(0.2, Chip(Note("F3"), 0.28f, 0.3f, 1200), 0.5f);
    // A quieter copy 1 % sharp, about 176.4 against 174.6 Hz, drifts against the note above and
    // roughens it.
    track.Add(0.2, Chip(Note("F3") * 1.01f, 0.28f, 0.3f, 1200), 0.3f);
    return track.Finish(EffectPeak, EffectLoudness);
}

}  // namespace

const std::vector<Sound>& Sounds() {
    // Built on the first call and kept for the program's life, so the returned reference stays
    // valid. Entries hold function pointers, so no sound is rendered until its Make is called.
    // Only "bg" sets Streamed; the others take the default.
    static const std::vector<Sound> sounds = {
        {"bg", Background, true}, {"button", ButtonSound}, {"win", WinSound},   {"lose", LoseSound},
        {"hit", HitSound},        {"glass", GlassSound},   {"item", ItemSound}, {"gold", GoldSound},
        {"cheer", CheerSound},    {"bike", BikeSound},     {"car", CarSound},   {"throw", ThrowSound},
        {"good", GoodSound},      {"bad", BadSound},
    };
    return sounds;
}

}  // namespace synth
