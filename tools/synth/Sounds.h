#pragma once
// The game's sounds, by the names it plays them under.
#include <vector>

namespace synth {

struct Sound {
    const char* Name;
    std::vector<float> (*Make)();
    /// Music is shipped compressed (Ogg Vorbis) and streamed as it plays; effects stay PCM (WAV), so a
    /// one-shot starts without decoding.
    bool Streamed = false;
};

/// Every sound the game ships, each made afresh (mono, SampleRate, -1..1).
const std::vector<Sound>& Sounds();

}  // namespace synth
