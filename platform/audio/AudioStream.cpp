#include "platform/audio/AudioStream.h"

#include "platform/log/Log.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace platform {
namespace {

/// The mapped file as the Vorbis library reads it: a cursor over bytes that stay where they are.
struct ByteSource {
    std::span<const std::uint8_t> Bytes;
    std::size_t At = 0;
};

std::size_t ReadBytes(void* out, std::size_t size, std::size_t count, void* source) {
    auto& from = *static_cast<ByteSource*>(source);
    if (size == 0) return 0;
    const std::size_t items = std::min(count, (from.Bytes.size() - from.At) / size);
    std::memcpy(out, from.Bytes.data() + from.At, items * size);
    from.At += items * size;
    return items;
}

int SeekBytes(void* source, ogg_int64_t offset, int whence) {
    auto& from = *static_cast<ByteSource*>(source);
    const auto size = ogg_int64_t(from.Bytes.size());
    const ogg_int64_t base = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? ogg_int64_t(from.At) : size;
    if (offset < -base || offset > size - base) return -1;
    from.At = std::size_t(base + offset);
    return 0;
}

long TellBytes(void* source) {
    return long(static_cast<ByteSource*>(source)->At);
}

constexpr ov_callbacks Callbacks = {ReadBytes, SeekBytes, nullptr, TellBytes};

/// What the library's error codes mean to someone looking at the file.
const char* Reason(int error) {
    switch (error) {
    case OV_EREAD: return "it cannot be read";
    case OV_ENOTVORBIS: return "not an Ogg Vorbis stream";
    case OV_EVERSION: return "an unknown Vorbis version";
    case OV_EBADHEADER: return "not an Ogg Vorbis stream (its headers are damaged)";
    default: return "not an Ogg Vorbis stream (it is damaged)";
    }
}

/// Which output side each channel of a Vorbis channel layout goes to ('L', 'R', 'C' both, 'X' neither),
/// for files of three to eight channels, in the order Vorbis streams lay their channels out.
constexpr const char* Sides[] = {"LCR", "LRLR", "LCRLR", "LCRLRX", "LCRLRCX", "LCRLRLRX"};

std::int16_t ToSample(float value) {
    return std::int16_t(std::clamp(std::lrint(value * 32768.0f), -32768L, 32767L));
}

/// Ogg's page checksum: CRC-32 with the polynomial 0x04C11DB7, not reflected, the checksum field as zeros.
constexpr auto CrcTable = [] {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t i = 0; i < 256; ++i) {
        std::uint32_t crc = i << 24;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 0x80000000u) ? (crc << 1) ^ 0x04C11DB7u : crc << 1;
        table[i] = crc;
    }
    return table;
}();

std::uint32_t LittleEndian32(const std::uint8_t* at) {
    return std::uint32_t(at[0]) | std::uint32_t(at[1]) << 8 | std::uint32_t(at[2]) << 16 |
           std::uint32_t(at[3]) << 24;
}

/// The length of the whole Ogg page at `at`, or 0 when no intact page starts there.
std::size_t PageLength(std::span<const std::uint8_t> bytes, std::size_t at) {
    constexpr std::size_t HeaderSize = 27;  // up to and with the segment count
    if (at + HeaderSize > bytes.size() || std::memcmp(bytes.data() + at, "OggS", 4) != 0) return 0;
    const std::size_t segments = bytes[at + 26];
    if (at + HeaderSize + segments > bytes.size()) return 0;
    std::size_t length = HeaderSize + segments;
    for (std::size_t i = 0; i < segments; ++i)
        length += bytes[at + HeaderSize + i];
    if (at + length > bytes.size()) return 0;
    std::uint32_t crc = 0;
    for (std::size_t i = 0; i < length; ++i) {
        const std::uint8_t byte = i >= 22 && i < 26 ? 0 : bytes[at + i];
        crc = (crc << 8) ^ CrcTable[(crc >> 24) ^ byte];
    }
    return crc == LittleEndian32(bytes.data() + at + 22) ? length : 0;
}

/// Whether every intact Ogg page in the bytes belongs to the first one's stream, found as the Ogg library
/// finds them (a damaged page is searched for the next one). The Vorbis library leaks a little on every
/// open of a chained or multiplexed file whose later headers are damaged, and the game's music is always
/// a single stream, so other files are refused before it sees them.
bool OneStream(std::span<const std::uint8_t> bytes) {
    std::optional<std::uint32_t> first;
    for (std::size_t at = 0; at < bytes.size();) {
        const std::size_t length = PageLength(bytes, at);
        if (length == 0) {
            ++at;
            continue;
        }
        const std::uint32_t serial = LittleEndian32(bytes.data() + at + 14);
        if (!first) first = serial;
        if (serial != *first) return false;
        at += length;
    }
    return true;
}

/// Whether the last Ogg page in the bytes ends its stream; a file cut short ends on some other page.
bool EndsItsStream(std::span<const std::uint8_t> bytes) {
    constexpr std::uint8_t EndOfStream = 0x04;  // the page header's type flag
    constexpr std::string_view Capture = "OggS";
    for (std::size_t at = bytes.size() >= 27 ? bytes.size() - 27 : 0; at-- > 0;) {
        if (std::equal(Capture.begin(), Capture.end(), bytes.begin() + std::ptrdiff_t(at)))
            return (bytes[at + 5] & EndOfStream) != 0;
    }
    return false;
}

}  // namespace

struct AudioStream::Decoder {
    ByteSource Source;
    OggVorbis_File File{};
    int FileChannels = 0;  // before mixing down
    bool Opened = false;

    Decoder() = default;
    Decoder(const Decoder&) = delete;
    Decoder& operator=(const Decoder&) = delete;
    ~Decoder() {
        if (Opened) ov_clear(&File);
    }
};

std::unique_ptr<AudioStream::Decoder> AudioStream::OpenDecoder(std::span<const std::uint8_t> bytes,
                                                               std::string_view name,
                                                               AudioStreamFormat& outFormat) {
    if (bytes.empty()) {
        Log::Error("Audio clip '{}' cannot be read: the file is empty", name);
        return nullptr;
    }
    if (!OneStream(bytes)) {
        Log::Error("Audio clip '{}' cannot be read: it holds more than one Ogg stream", name);
        return nullptr;
    }
    auto decoder = std::make_unique<Decoder>();
    decoder->Source.Bytes = bytes;
    // The library clears the state itself when opening fails.
    const int error = ov_open_callbacks(&decoder->Source, &decoder->File, nullptr, 0, Callbacks);
    if (error != 0) {
        Log::Error("Audio clip '{}' cannot be read: {} (decoder error {})", name, Reason(error), error);
        return nullptr;
    }
    decoder->Opened = true;
    const vorbis_info* info = ov_info(&decoder->File, -1);
    if (!info || info->channels < 1 || info->channels > 8 || info->rate < 1000 || info->rate > 384000) {
        Log::Error("Audio clip '{}' cannot be read: {} channels at {} Hz is not a sound format", name,
                   info ? info->channels : 0, info ? info->rate : 0);
        return nullptr;
    }
    const ogg_int64_t frames = ov_pcm_total(&decoder->File, -1);
    if (frames <= 0) {
        Log::Error("Audio clip '{}' cannot be read: its length is unknown (a truncated or damaged file)",
                   name);
        return nullptr;
    }
    decoder->FileChannels = info->channels;
    outFormat.Channels = std::min(info->channels, 2);
    outFormat.SampleRate = int(info->rate);
    outFormat.Frames = frames;
    return decoder;
}

std::optional<AudioStreamFormat> AudioStream::ReadFormat(std::span<const std::uint8_t> bytes,
                                                         std::string_view name) {
    AudioStreamFormat format;
    if (!OpenDecoder(bytes, name, format)) return std::nullopt;
    if (!EndsItsStream(bytes))
        Log::Warning("Audio clip '{}' is truncated: it plays the {:.2f} s that are there", name,
                     double(format.Frames) / format.SampleRate);
    return format;
}

std::unique_ptr<AudioStream> AudioStream::Open(std::shared_ptr<const MappedFile> file, std::string name) {
    if (!file) return nullptr;
    AudioStreamFormat format;
    std::unique_ptr<Decoder> decoder = OpenDecoder(file->Bytes(), name, format);
    if (!decoder) return nullptr;
    std::unique_ptr<AudioStream> stream(
        new AudioStream(std::move(file), std::move(name), std::move(decoder), format));
    stream->Refill(0);
    if (stream->damagedAt_ == 0) {
        Log::Error("Audio clip '{}' cannot be played: not one frame of it decodes", stream->name_);
        return nullptr;
    }
    std::copy_n(stream->window_.data(), stream->format_.Channels, stream->first_);
    return stream;
}

AudioStream::AudioStream(std::shared_ptr<const MappedFile> file, std::string name,
                         std::unique_ptr<Decoder> decoder, const AudioStreamFormat& format)
    : file_(std::move(file)),
      name_(std::move(name)),
      decoder_(std::move(decoder)),
      format_(format),
      window_(std::size_t(WindowFrames * format.Channels)) {}

AudioStream::~AudioStream() = default;

const std::int16_t* AudioStream::FramesFrom(std::int64_t frame, std::int64_t& outCount) {
    const std::int64_t windowEnd = windowStart_ + windowCount_;
    const bool inWindow = frame >= windowStart_ && frame < windowEnd;
    if (!inWindow || (frame + 1 == windowEnd && windowEnd < format_.Frames)) Refill(frame);
    outCount = windowStart_ + windowCount_ - frame;
    return window_.data() + (frame - windowStart_) * format_.Channels;
}

int AudioStream::Decode(std::int16_t* out, std::int64_t frames) {
    const int channels = decoder_->FileChannels;
    int link = 0;
    if (channels <= 2) {
        // The library's own conversion to 16 bits, straight into the window.
        constexpr int BigEndian = std::endian::native == std::endian::big;
        const long bytes = ov_read(&decoder_->File, reinterpret_cast<char*>(out),
                                   int(frames * channels * 2), BigEndian, 2, 1, &link);
        return bytes <= 0 ? int(bytes) : int(bytes / (2 * channels));
    }
    float** pcm = nullptr;
    const long got = ov_read_float(&decoder_->File, &pcm, int(frames), &link);
    if (got <= 0) return int(got);
    const char* sides = Sides[channels - 3];
    for (long i = 0; i < got; ++i) {
        float left = 0, right = 0;
        for (int c = 0; c < channels; ++c) {
            if (sides[c] != 'R' && sides[c] != 'X') left += pcm[c][i];
            if (sides[c] != 'L' && sides[c] != 'X') right += pcm[c][i];
        }
        // Each side sums about half the channels; halving keeps it in range.
        out[2 * i] = ToSample(0.5f * left);
        out[2 * i + 1] = ToSample(0.5f * right);
    }
    return int(got);
}

void AudioStream::Refill(std::int64_t frame) {
    const int channels = format_.Channels;
    const std::int64_t windowEnd = windowStart_ + windowCount_;
    if (frame >= windowStart_ && frame < windowEnd) {
        // Keep the frames still ahead; the decoder goes on from the window's end.
        windowCount_ = windowEnd - frame;
        std::memmove(window_.data(), window_.data() + (frame - windowStart_) * channels,
                     std::size_t(windowCount_ * channels) * sizeof(std::int16_t));
    } else {
        if (frame != decoderAt_) silent_ = !Seek(frame);
        windowCount_ = 0;
    }
    windowStart_ = frame;
    while (windowCount_ < WindowFrames && windowStart_ + windowCount_ < format_.Frames) {
        const std::int64_t at = windowStart_ + windowCount_;
        const std::int64_t wanted = std::min(WindowFrames - windowCount_, format_.Frames - at);
        std::int16_t* out = window_.data() + windowCount_ * channels;
        // A hole in the data or a damaged packet loses frames: what follows would play out of place.
        int got = silent_ ? 0 : Decode(out, wanted);
        if (got <= 0) {
            // The file ends (or breaks) before its stated length: the rest is silence.
            if (!silent_ && damagedAt_ < 0) damagedAt_ = at;
            silent_ = true;
            std::fill_n(out, wanted * channels, std::int16_t(0));
            got = int(wanted);
        }
        windowCount_ += got;
    }
    decoderAt_ = windowStart_ + windowCount_;
}

bool AudioStream::Seek(std::int64_t frame) {
    const bool done = ov_pcm_seek(&decoder_->File, frame) == 0;
    if (!done && damagedAt_ < 0) damagedAt_ = frame;
    return done;
}

bool AudioStream::TakeDamageReport() {
    if (damagedAt_ < 0 || damageReported_) return false;
    damageReported_ = true;
    return true;
}

}  // namespace platform
