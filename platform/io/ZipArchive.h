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

/// What an archive from outside may hold. Archives beyond these are refused (logged), so a small hostile
/// file can neither fill the disk or memory nor keep a reader busy for long.
struct ZipLimits {
    std::uint64_t MaxEntrySize = 256ull << 20;   // bytes of one unpacked entry
    std::uint64_t MaxTotalSize = 1ull << 30;     // bytes of all unpacked entries together
    std::size_t MaxEntries = 20000;
    std::size_t MaxDepth = 32;                   // folders in an entry name
};

class ZipArchive {
public:
    /// The limits every archive opened from now on is held to; set at start-up, before any worker reads.
    static ZipLimits& Limits();

    /// Writes a new archive at archivePath (replacing any file there) holding sources in order, each
    /// entry stamped with the current time. The archive appears only once it is complete.
    static bool Create(const std::filesystem::path& archivePath, const std::vector<ZipSource>& sources);

    /// Opens an existing archive for reading, checking its central directory and its entry count.
    static std::optional<ZipArchive> Open(const std::filesystem::path& archivePath);

    ZipArchive(ZipArchive&&) noexcept;
    ZipArchive& operator=(ZipArchive&&) noexcept;
    ~ZipArchive();

    std::size_t EntryCount() const;
    std::optional<ZipEntryInfo> Entry(std::size_t index) const;
    /// Whether entry fits the limits on its own and with the totalSize bytes already taken from this
    /// archive; adds its size to totalSize when it does. False is logged.
    bool Admits(const ZipEntryInfo& entry, std::uint64_t& totalSize) const;

    using ChunkSink = std::function<bool(std::span<const std::uint8_t>)>;
    /// Decompresses entry index and hands it to sink in pieces of at most chunkSize bytes. False (logged)
    /// on a damaged entry, a CRC mismatch, more bytes than the entry declares or than an entry may hold,
    /// or when sink returns false; sink may already have seen data.
    bool ReadEntry(std::size_t index, std::size_t chunkSize, const ChunkSink& sink) const;

private:
    struct Handle;
    explicit ZipArchive(std::unique_ptr<Handle> handle);
    std::unique_ptr<Handle> handle_;
};

}  // namespace platform
