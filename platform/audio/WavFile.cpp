/*
 * Reads uncompressed WAV clips in two steps. ReadFormat walks the file's chunks, refuses what
 * cannot be played with one log line, and returns the format with the place and length of the
 * samples. ReadPcm takes that result, loads the samples in one read and widens them to 16 bits if
 * needed. Nothing is kept between the calls, so both need the same stream contents.
 */
#include "platform/audio/WavFile.h"

#include "platform/log/Log.h"

#include <array>
#include <cstring>

namespace platform {
namespace {

constexpr std::uint16_t FormatPcm = 1;
constexpr std::uint16_t FormatExtensible = 0xFFFE;

std::uint32_t ReadU32(const unsigned char* bytes) {
    // Built byte by byte, so the host's byte order doesn't matter: 44 AC 00 00 gives 44100. The
    // casts come before the shifts because a high byte shifted by 24 could overflow an int.
    return std::uint32_t(bytes[0]) | std::uint32_t(bytes[1]) << 8 | std::uint32_t(bytes[2]) << 16 |
           std::uint32_t(bytes[3]) << 24;
}

std::uint16_t ReadU16(const unsigned char* bytes) {
    return std::uint16_t(bytes[0] | bytes[1] << 8);
}

bool ReadBytes(std::istream& in, unsigned char* out, std::size_t count) {
    in.read(reinterpret_cast<char*>(out), std::streamsize(count));
    return std::size_t(in.gcount()) == count;
}

std::optional<WavFormat> Refuse(std::string_view name, std::string_view reason) {
    Log::Error("Audio clip '{}' cannot be read: {}", name, reason);
    return std::nullopt;
}

}  // namespace

std::optional<WavFormat> WavFile::ReadFormat(std::istream& in, std::string_view name) {
    in.seekg(0, std::ios::end);
    const std::streamoff end = in.tellg();
    in.seekg(0);
    const std::uint64_t size = end > 0 ? std::uint64_t(end) : 0;
    std::array<unsigned char, 12> riff{};
    // The size field in bytes 4 to 7 is ignored; chunks are checked against the stream's real
    // length instead.
    if (!in || end < 0 || !ReadBytes(in, riff.data(), riff.size()) ||
        std::memcmp(riff.data(), "RIFF", 4) != 0 || std::memcmp(riff.data() + 8, "WAVE", 4) != 0) {
        return Refuse(name, "not a RIFF/WAVE file");
    }

    WavFormat format;
    bool haveFormat = false;
    std::uint64_t offset = riff.size();
    // The sums are 64-bit and a chunk size has 32 bits, so a huge size ends the loop rather than
    // wrapping round.
    while (offset + 8 <= size) {
        std::array<unsigned char, 8> header{};
        in.seekg(std::streamoff(offset));
        if (!ReadBytes(in, header.data(), header.size())) break;
        const std::uint64_t chunkSize = ReadU32(header.data() + 4);
        const std::uint64_t body = offset + 8;
        if (std::memcmp(header.data(), "fmt ", 4) == 0) {
            std::array<unsigned char, 16> fmt{};
            if (chunkSize < fmt.size() || !ReadBytes(in, fmt.data(), fmt.size())) {
                return Refuse(name, "format chunk is too short");
            }
            std::uint16_t tag = ReadU16(fmt.data());
            if (tag == FormatExtensible) {
                // The sub-format's first two bytes carry the real tag.
                std::array<unsigned char, 10> extension{};
                // 26 is the 16 bytes already read plus these 10, the last two of which hold the
                // tag.
                if (chunkSize < 26 || !ReadBytes(in, extension.data(), extension.size())) {
                    return Refuse(name, "extensible format chunk is too short");
                }
                tag = ReadU16(extension.data() + 8);
            }
            if (tag != FormatPcm) return Refuse(name, "samples are not PCM");
            format.Channels = ReadU16(fmt.data() + 2);
            // A rate too large for int turns negative here and is refused by the range check
            // below.
            format.SampleRate = int(ReadU32(fmt.data() + 4));
            format.BitsPerSample = ReadU16(fmt.data() + 14);
            if (format.Channels != 1 && format.Channels != 2)
                return Refuse(name, "only mono and stereo are played");
            if (format.BitsPerSample != 8 && format.BitsPerSample != 16) {
                return Refuse(name, "only 8- and 16-bit samples are played");
            }
            if (format.SampleRate < 1000 || format.SampleRate > 384000)
                return Refuse(name, "implausible sample rate");
            haveFormat = true;
        } else if (std::memcmp(header.data(), "data", 4) == 0) {
            // The frame size below comes from the format, whose checks leave 1, 2 or 4 bytes, so
            // the division is never by zero.
            if (!haveFormat) return Refuse(name, "sample data before the format chunk");
            if (body + chunkSize > size) return Refuse(name, "file is truncated inside the sample data");
            const std::uint64_t frameBytes =
                std::uint64_t(format.Channels) * std::uint64_t(format.BitsPerSample / 8);
            // An incomplete last frame is dropped: 1002 bytes of 16-bit stereo give 250 frames.
            format.Frames = std::int64_t(chunkSize / frameBytes);
            format.DataOffset = body;
            return format;
        }
        // Computed from the header, not from how much was read, so extra format bytes are skipped.
        // A 5-byte chunk with its body at 44 puts the next header at 50.
        offset = body + chunkSize + (chunkSize & 1);  // chunks are padded to even sizes
    }
    return Refuse(name, haveFormat ? "no sample data" : "no format chunk");
}

// Expects a format returned by ReadFormat, which has checked that the samples fit in the file; the
// buffer is sized from it before reading.
std::optional<AudioPcm> WavFile::ReadPcm(std::istream& in, const WavFormat& format, std::string_view name) {
    const std::size_t count = std::size_t(format.Frames) * std::size_t(format.Channels);
    const std::size_t bytesPerSample = std::size_t(format.BitsPerSample / 8);
    std::vector<unsigned char> raw(count * bytesPerSample);
    // A failure flag left by an earlier read would make the seek fail.
    in.clear();
    in.seekg(std::streamoff(format.DataOffset));
    if (!in || !ReadBytes(in, raw.data(), raw.size())) {
        Log::Error("Audio clip '{}' cannot be read: file is truncated inside the sample data", name);
        return std::nullopt;
    }
    AudioPcm pcm;
    pcm.Channels = format.Channels;
    pcm.SampleRate = format.SampleRate;
    pcm.Frames = format.Frames;
    pcm.Samples.resize(count);
    if (bytesPerSample == 1) {
        // 8-bit samples are unsigned around 128: 0 becomes -32768, 128 becomes 0 and 255 becomes
        // 32512.
        for (std::size_t i = 0; i < count; ++i)
            pcm.Samples[i] = std::int16_t((int(raw[i]) - 128) << 8);
    } else {
        // 16-bit samples are already signed, so the cast only reinterprets the bits: 0xFFFF
        // becomes -1.
        for (std::size_t i = 0; i < count; ++i)
            pcm.Samples[i] = std::int16_t(ReadU16(&raw[2 * i]));
    }
    return pcm;
}

}  // namespace platform
