#pragma once
// One playing voice's decoder of an Ogg Vorbis clip: it decodes the mapped file a few thousand frames at
// a time as the voice moves on, so a long tune costs kilobytes of memory instead of its whole PCM.
//
// Threading: Open and the destructor run on the main thread; FramesFrom runs under the mixer's lock, on
// the audio thread. Decoding on reuses the decoder's buffers; a seek (a loop's wrap) may let the Vorbis
// library allocate a little. A damaged or truncated file plays what decodes and then silence; DamagedAt
// tells the main thread so it can log it.
#include "platform/io/MappedFile.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct AudioStreamFormat {
    int Channels = 0;  // 1 or 2 (more are mixed down to 2)
    int SampleRate = 0;
    std::int64_t Frames = 0;
};

class AudioStream {
public:
    /// The format of an Ogg Vorbis file; nothing, with one log line naming the clip, when it is not one.
    static std::optional<AudioStreamFormat> ReadFormat(std::span<const std::uint8_t> bytes,
                                                       std::string_view name);
    /// A decoder positioned at the first frame, its first frames already decoded; null with a log line.
    static std::unique_ptr<AudioStream> Open(std::shared_ptr<const MappedFile> file, std::string name);
    ~AudioStream();
    AudioStream(const AudioStream&) = delete;
    AudioStream& operator=(const AudioStream&) = delete;

    const std::string& Name() const { return name_; }
    const AudioStreamFormat& Format() const { return format_; }

    /// Interleaved samples from `frame` (0 <= frame < Frames) on; outCount is how many frames follow there,
    /// at least two unless `frame` is the last one. Moving forward decodes on; anything else seeks.
    const std::int16_t* FramesFrom(std::int64_t frame, std::int64_t& outCount);
    /// The clip's first frame, for blending a loop's end into its start.
    const std::int16_t* FirstFrame() const { return first_; }

    /// The first frame that could not be decoded, or -1 while none failed.
    std::int64_t DamagedAt() const { return damagedAt_; }
    /// Main thread: true the first time it is asked after damage was found.
    bool TakeDamageReport();

private:
    struct Decoder;  // the Vorbis library's state, kept out of this header

    /// A decoder on the bytes and their format; null after one log line when they are not playable.
    static std::unique_ptr<Decoder> OpenDecoder(std::span<const std::uint8_t> bytes, std::string_view name,
                                                AudioStreamFormat& outFormat);

    AudioStream(std::shared_ptr<const MappedFile> file, std::string name, std::unique_ptr<Decoder> decoder,
                const AudioStreamFormat& format);
    void Refill(std::int64_t frame);
    /// Up to `frames` frames decoded on into `out`; 0 at the end of the data, negative when it breaks.
    int Decode(std::int16_t* out, std::int64_t frames);
    bool Seek(std::int64_t frame);

    static constexpr std::int64_t WindowFrames = 2048;

    std::shared_ptr<const MappedFile> file_;  // the decoder reads it in place
    std::string name_;
    std::unique_ptr<Decoder> decoder_;
    AudioStreamFormat format_;
    std::vector<std::int16_t> window_;  // frames [windowStart_, windowStart_ + windowCount_)
    std::int64_t windowStart_ = 0;
    std::int64_t windowCount_ = 0;
    std::int64_t decoderAt_ = 0;  // the frame the decoder gives next
    bool silent_ = false;         // decoding failed since the last seek: silence until the next one
    std::int64_t damagedAt_ = -1;
    bool damageReported_ = false;
    std::int16_t first_[2] = {0, 0};
};

}  // namespace platform
