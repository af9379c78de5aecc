#pragma once
// Decoded sample data of a clip, shared read-only between the clip, the sources that play it and the mixer.
#include <cstdint>
#include <vector>

namespace platform {

struct AudioPcm {
    std::vector<std::int16_t> Samples;  // interleaved, Channels per frame
    int Channels = 1;
    int SampleRate = 48000;
    std::int64_t Frames = 0;
};

}  // namespace platform
