// The music is read from packaged and downloaded content: a damaged file must neither crash nor leak.
#include "FuzzScratch.h"

#include "platform/audio/AudioStream.h"
#include "platform/io/MappedFile.h"
#include "platform/log/Log.h"

#include <cstddef>
#include <cstdint>
#include <algorithm>
#include <fstream>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        platform::Log::SetMinimumLevel(platform::LogLevel::Error);
        return true;
    }();
    (void)quiet;
    const fuzzsupport::Scratch scratch;
    const std::filesystem::path file = scratch / "fuzz.ogg";
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data), std::streamsize(size));
    std::optional<platform::MappedFile> mapped = platform::MappedFile::Open(file);
    if (!mapped) return 0;
    const auto shared = std::make_shared<const platform::MappedFile>(std::move(*mapped));
    if (!platform::AudioStream::ReadFormat(shared->Bytes(), "fuzz")) return 0;
    const std::unique_ptr<platform::AudioStream> stream = platform::AudioStream::Open(shared, "fuzz");
    if (!stream) return 0;
    // Played through in the mixer's uneven steps, then a loop's wrap to the start and a jump to the middle.
    const std::int64_t frames = stream->Format().Frames;
    volatile std::int64_t sum = 0;  // keeps the reads from being optimised away
    auto play = [&](std::int64_t from, std::int64_t until) {
        for (std::int64_t frame = from, count = 0; frame < until; frame += std::max<std::int64_t>(count / 2, 1)) {
            const std::int16_t* samples = stream->FramesFrom(frame, count);
            sum = sum + samples[0] + samples[(count - 1) * stream->Format().Channels];
        }
    };
    constexpr std::int64_t MostFrames = 1 << 20;  // a stated length of hours would only take time
    play(0, std::min(frames, MostFrames));
    play(0, std::min<std::int64_t>(frames, 4096));
    play(frames / 2, std::min(frames, frames / 2 + 4096));
    return 0;
}
