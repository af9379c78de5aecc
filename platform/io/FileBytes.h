#pragma once
// Whole-file and chunked reads of local files, shared by the digests, the archive writer and the file
// toolkit so large files never have to sit in memory at once.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <vector>

namespace platform {

class FileBytes {
public:
    using Chunk = std::span<const std::uint8_t>;

    /// The file's bytes, or nothing when it cannot be opened or read (no log: callers word the error).
    static std::optional<std::vector<std::uint8_t>> ReadAll(const std::filesystem::path& path);

    /// Hands the file to sink in pieces of at most chunkSize bytes, in order. False when the file cannot be
    /// opened or read, or when sink returns false.
    static bool ForEachChunk(const std::filesystem::path& path, std::size_t chunkSize,
                             const std::function<bool(Chunk)>& sink);
};

}  // namespace platform
