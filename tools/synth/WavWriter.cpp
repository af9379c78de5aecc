/*
 * Writes a 44-byte header and then the samples, computing both size fields from the sample count
 * so one forward pass is enough.
 */
#include "WavWriter.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>

namespace synth {
namespace {

void Put(std::ofstream& out, std::uint32_t value, int bytes) {
    // Lowest byte first, as RIFF requires, whatever the host's byte order.
    for (int i = 0; i < bytes; ++i)
        out.put(char((value >> (8 * i)) & 0xFF));
}

}  // namespace

bool WriteWav(const std::filesystem::path& file, const std::vector<float>& samples, int sampleRate) {
    std::ofstream out(file, std::ios::binary);
    const std::uint32_t dataBytes = std::uint32_t(samples.size() * 2);
    out.write("RIFF", 4);
    // Counts what follows this field: 4 bytes of WAVE, 24 of format chunk, 8 of data chunk header,
    // then the samples.
    Put(out, 36 + dataBytes, 4);
    out.write("WAVEfmt ", 8);
    Put(out, 16, 4);
    Put(out, 1, 2);  // PCM
    Put(out, 1, 2);  // mono
    Put(out, std::uint32_t(sampleRate), 4);
    Put(out, std::uint32_t(sampleRate) * 2, 4);
    Put(out, 2, 2);
    Put(out, 16, 2);
    out.write("data", 4);
    Put(out, dataBytes, 4);
    for (float sample : samples) {
        // Without the clamp, 1.5 would scale to 49151 and wrap to a negative value in the 16-bit
        // cast.
        const long value = std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f);
        Put(out, std::uint32_t(std::uint16_t(std::int16_t(value))), 2);
    }
    return bool(out);
}

}  // namespace synth
