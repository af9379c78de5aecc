#pragma once
// ZIP archives: writing a list of files at deflate level 9, and reading entries one by one in chunks.
// Failures are logged here and reported as false or nothing.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace platform {

struct ZipSource {
    std::string EntryName;           // as stored, "/"-separated
    std::filesystem::path FilePath;  // the file whose bytes become the entry
};

struct ZipEntryInfo {
    std::string Name;  // exactly as stored in the archive; untrusted
    std::uint64_t Size = 0;
    bool IsDirectory = false;
    bool IsSymlink = false;  // unix mode bits in the external attributes say S_IFLNK
};

class ZipArchive {
public:
    /// Writes a new archive at archivePath (replacing any file there) holding sources in order, each
    /// entry stamped with the current time. The archive appears only once it is complete.
    static bool Create(const std::filesystem::path& archivePath, const std::vector<ZipSource>& sources);

    /// Opens an existing archive for reading, checking its central directory.
    static std::optional<ZipArchive> Open(const std::filesystem::path& archivePath);

    ZipArchive(ZipArchive&&) noexcept;
    ZipArchive& operator=(ZipArchive&&) noexcept;
    ~ZipArchive();

    std::size_t EntryCount() const;
    std::optional<ZipEntryInfo> Entry(std::size_t index) const;

    using ChunkSink = std::function<bool(std::span<const std::uint8_t>)>;
    /// Decompresses entry index and hands it to sink in pieces of at most chunkSize bytes. False (logged)
    /// on a damaged entry or a CRC mismatch, or when sink returns false; sink may already have seen data.
    bool ReadEntry(std::size_t index, std::size_t chunkSize, const ChunkSink& sink) const;

private:
    struct Handle;
    explicit ZipArchive(std::unique_ptr<Handle> handle);
    std::unique_ptr<Handle> handle_;
};

}  // namespace platform
