#include "platform/audio/AudioStream.h"

#include "platform/log/Log.h"

#define STB_VORBIS_HEADER_ONLY
#include <stb/stb_vorbis.h>

#include <algorithm>
#include <climits>
#include <cstring>

namespace platform {
namespace {

struct Decoder {
    stb_vorbis* Handle = nullptr;
    AudioStreamFormat Format;
};

/// Opens a decoder on the bytes and reads its format; a null handle after one log line when they are not
/// a playable Ogg Vorbis stream.
Decoder OpenDecoder(std::span<const std::uint8_t> bytes, std::string_view name) {
    Decoder decoder;
    if (bytes.size() > std::size_t(INT_MAX)) {
        Log::Error("Audio clip '{}' cannot be read: {} bytes is too large a file", name, bytes.size());
        return decoder;
    }
    int error = 0;
    stb_vorbis* handle = stb_vorbis_open_memory(bytes.data(), int(bytes.size()), &error, nullptr);
    if (!handle) {
        Log::Error("Audio clip '{}' cannot be read: not an Ogg Vorbis stream (decoder error {})", name,
                   error);
        return decoder;
    }
    const stb_vorbis_info info = stb_vorbis_get_info(handle);
    const unsigned int frames = stb_vorbis_stream_length_in_samples(handle);
    if (info.channels < 1 || info.sample_rate < 1000 || info.sample_rate > 384000) {
        Log::Error("Audio clip '{}' cannot be read: {} channels at {} Hz is not a sound format", name,
                   info.channels, info.sample_rate);
        stb_vorbis_close(handle);
        return decoder;
    }
    if (frames == 0 || frames == 0xFFFFFFFFu) {
        Log::Error("Audio clip '{}' cannot be read: its length is unknown (a truncated or damaged file)",
                   name);
        stb_vorbis_close(handle);
        return decoder;
    }
    decoder.Handle = handle;
    decoder.Format.Channels = std::min(info.channels, 2);
    decoder.Format.SampleRate = int(info.sample_rate);
    decoder.Format.Frames = frames;
    return decoder;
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

std::optional<AudioStreamFormat> AudioStream::ReadFormat(std::span<const std::uint8_t> bytes,
                                                         std::string_view name) {
    const Decoder decoder = OpenDecoder(bytes, name);
    if (!decoder.Handle) return std::nullopt;
    stb_vorbis_close(decoder.Handle);
    if (!EndsItsStream(bytes))
        Log::Warning("Audio clip '{}' is truncated: it plays the {:.2f} s that are there", name,
                     double(decoder.Format.Frames) / decoder.Format.SampleRate);
    return decoder.Format;
}

std::unique_ptr<AudioStream> AudioStream::Open(std::shared_ptr<const MappedFile> file, std::string name) {
    if (!file) return nullptr;
    const Decoder decoder = OpenDecoder(file->Bytes(), name);
    if (!decoder.Handle) return nullptr;
    std::unique_ptr<AudioStream> stream(
        new AudioStream(std::move(file), std::move(name), decoder.Handle, decoder.Format));
    stream->Refill(0);
    if (stream->damagedAt_ == 0) {
        Log::Error("Audio clip '{}' cannot be played: not one frame of it decodes", stream->name_);
        return nullptr;
    }
    std::copy_n(stream->window_.data(), stream->format_.Channels, stream->first_);
    return stream;
}

AudioStream::AudioStream(std::shared_ptr<const MappedFile> file, std::string name, stb_vorbis* decoder,
                         const AudioStreamFormat& format)
    : file_(std::move(file)),
      name_(std::move(name)),
      decoder_(decoder),
      format_(format),
      window_(std::size_t(WindowFrames * format.Channels)) {}

AudioStream::~AudioStream() {
    stb_vorbis_close(decoder_);
}

const std::int16_t* AudioStream::FramesFrom(std::int64_t frame, std::int64_t& outCount) {
    const std::int64_t windowEnd = windowStart_ + windowCount_;
    const bool inWindow = frame >= windowStart_ && frame < windowEnd;
    if (!inWindow || (frame + 1 == windowEnd && windowEnd < format_.Frames)) Refill(frame);
    outCount = windowStart_ + windowCount_ - frame;
    return window_.data() + (frame - windowStart_) * format_.Channels;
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
        int got = silent_ ? 0
                          : stb_vorbis_get_samples_short_interleaved(decoder_, channels, out,
                                                                     int(wanted * channels));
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
    const int done =
        frame == 0 ? stb_vorbis_seek_start(decoder_) : stb_vorbis_seek(decoder_, unsigned(frame));
    if (!done && damagedAt_ < 0) damagedAt_ = frame;
    return done != 0;
}

bool AudioStream::TakeDamageReport() {
    if (damagedAt_ < 0 || damageReported_) return false;
    damageReported_ = true;
    return true;
}

}  // namespace platform
