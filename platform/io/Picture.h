#pragma once
// A decoded picture: 8-bit RGBA rows from the top, decoded from PNG, JPEG, BMP, TGA, GIF or PNM bytes.
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace platform {

struct Picture {
    int Width = 0;
    int Height = 0;
    std::vector<std::uint8_t> Pixels;  // Width * Height * 4 bytes

    /// Nothing (logged) when the bytes are not a picture of a known format.
    static std::optional<Picture> Decode(std::span<const std::uint8_t> bytes);

    /// The picture as PNG bytes; empty (logged) when the picture is empty or its pixels do not match its size.
    std::vector<std::uint8_t> EncodePng() const;
};

}  // namespace platform
