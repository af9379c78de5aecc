/*
 * Reads a file through one reused buffer and hands each filled part to a callback; ReadAll is that
 * same loop with a callback that appends to a vector.
 */
#include "platform/io/FileBytes.h"

#include <fstream>

namespace platform {

std::optional<std::vector<std::uint8_t>> FileBytes::ReadAll(const std::filesystem::path& path) {
    std::vector<std::uint8_t> bytes;
    bool read = ForEachChunk(path, 1 << 16, [&bytes](Chunk chunk) {
        bytes.insert(bytes.end(), chunk.begin(), chunk.end());
        return true;
    });
    if (!read) return std::nullopt;
    return bytes;
}

bool FileBytes::ForEachChunk(const std::filesystem::path& path, std::size_t chunkSize,
                             const std::function<bool(Chunk)>& sink) {
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) return false;
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    // A zero-sized buffer would read nothing and never reach the end, so the loop would not
    // finish.
    std::vector<std::uint8_t> buffer(chunkSize == 0 ? 1 : chunkSize);
    while (in) {
        in.read(reinterpret_cast<char*>(buffer.data()), static_cast<std::streamsize>(buffer.size()));
        std::streamsize got = in.gcount();
        // The last read usually falls short and sets the fail bit, yet its bytes count: 70000
        // bytes in chunks of 65536 arrive as 65536 and then 4464.
        if (got > 0 && !sink(Chunk(buffer.data(), static_cast<std::size_t>(got)))) return false;
    }
    return in.eof() && !in.bad();
}

}  // namespace platform
