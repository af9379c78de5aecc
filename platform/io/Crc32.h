#pragma once
// The standard CRC-32 (reflected 0xEDB88320, as ZIP and PNG use it); 0 for no bytes.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string_view>

namespace platform {

class Crc32 {
public:
    void Update(std::span<const std::uint8_t> bytes);
    std::uint32_t Value() const { return value_; }

    static std::uint32_t Of(std::span<const std::uint8_t> bytes);
    static std::uint32_t Of(std::string_view text) {
        return Of({reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
    }
    /// Streams the file; nothing when it cannot be read.
    static std::optional<std::uint32_t> OfFile(const std::filesystem::path& path);

private:
    std::uint32_t value_ = 0;
};

}  // namespace platform
