/*
 * Keeps a running zlib CRC-32 that each call carries on from, so bytes fed in pieces give the same
 * value as bytes fed whole.
 */
#include "platform/io/Crc32.h"

#include "platform/io/FileBytes.h"

#include <zlib.h>

namespace platform {

void Crc32::Update(std::span<const std::uint8_t> bytes) {
    // zlib answers a null buffer with its start value 0, so an empty span must not reach it and
    // reset the sum.
    if (!bytes.empty()) value_ = static_cast<std::uint32_t>(crc32_z(value_, bytes.data(), bytes.size()));
}

std::uint32_t Crc32::Of(std::span<const std::uint8_t> bytes) {
    Crc32 crc;
    crc.Update(bytes);
    return crc.Value();
}

std::optional<std::uint32_t> Crc32::OfFile(const std::filesystem::path& path) {
    Crc32 crc;
    bool read = FileBytes::ForEachChunk(path, 1 << 20, [&crc](FileBytes::Chunk chunk) {
        crc.Update(chunk);
        return true;
    });
    if (!read) return std::nullopt;
    return crc.Value();
}

}  // namespace platform
