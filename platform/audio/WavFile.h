#pragma once
// Reading of RIFF/WAVE files with PCM samples (8 or 16 bits, mono or stereo, any rate). Every refusal is
// logged once with the file's name and the reason, so a bad resource is easy to find.
#include "platform/audio/AudioPcm.h"

#include <cstdint>
#include <istream>
#include <optional>
#include <string_view>

namespace platform {

struct WavFormat {
    int Channels = 0;
    int SampleRate = 0;
    int BitsPerSample = 0;
    std::int64_t Frames = 0;
    std::uint64_t DataOffset = 0;  // byte offset of the sample data in the file
};

class WavFile {
public:
    /// The format of the stream's WAV data, checked against the stream's size (a truncated file is refused).
    static std::optional<WavFormat> ReadFormat(std::istream& in, std::string_view name);

    /// The samples of a stream whose format ReadFormat gave, converted to 16 bits.
    static std::optional<AudioPcm> ReadPcm(std::istream& in, const WavFormat& format, std::string_view name);
};

}  // namespace platform
