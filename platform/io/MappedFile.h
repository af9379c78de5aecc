#pragma once
// A read-only view of a whole local file mapped into memory, so large read-only data (a font) is paged
// in by the system on use and shared with the page cache instead of being copied onto the heap.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>

namespace platform {

class MappedFile {
public:
    /// The mapped file, or nothing when it cannot be opened, is a folder or is empty (no log: callers word
    /// the error).
    static std::optional<MappedFile> Open(const std::filesystem::path& path);

    MappedFile(MappedFile&& other) noexcept;
    MappedFile& operator=(MappedFile&& other) noexcept;
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;
    ~MappedFile();

    std::span<const std::uint8_t> Bytes() const { return {data_, size_}; }

private:
    MappedFile(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    const std::uint8_t* data_ = nullptr;
    std::size_t size_ = 0;
};

}  // namespace platform
