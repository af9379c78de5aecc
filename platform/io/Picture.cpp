/*
 * Converts between encoded image bytes and RGBA pixels through the stb libraries, entirely in
 * memory. Decode copies stb's buffer into the vector before freeing it, and EncodePng checks the
 * sizes before stb reads the pixels.
 */
#include "platform/io/Picture.h"

#include "platform/log/Log.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <climits>

namespace platform {

std::optional<Picture> Picture::Decode(std::span<const std::uint8_t> bytes) {
    // stb takes the length as an int, so a longer span could not be passed on correctly.
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT_MAX)) {
        Log::Error("Cannot decode an image of {} bytes", bytes.size());
        return std::nullopt;
    }
    int width = 0;
    int height = 0;
    int channels = 0;
    stbi_uc* pixels =
        stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height, &channels, 4);
    if (!pixels) {
        Log::Error("Cannot decode an image of {} bytes: {}", bytes.size(), stbi_failure_reason());
        return std::nullopt;
    }
    Picture image;
    image.Width = width;
    image.Height = height;
    image.Pixels.assign(pixels,
                        pixels + static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    stbi_image_free(pixels);
    return image;
}

std::vector<std::uint8_t> Picture::EncodePng() const {
    std::vector<std::uint8_t> png;
    // stb gets a bare pointer and relies on the sizes: a 2x3 picture must hold exactly 24 bytes,
    // or it could read past the vector.
    if (Width <= 0 || Height <= 0 ||
        Pixels.size() != static_cast<std::size_t>(Width) * static_cast<std::size_t>(Height) * 4) {
        Log::Error("Cannot encode a {}x{} picture of {} bytes as PNG", Width, Height, Pixels.size());
        return png;
    }
    // Captures nothing, so it converts to the C callback stb wants; the vector travels through
    // context and grows with each piece.
    auto append = [](void* context, void* data, int size) {
        auto* out = static_cast<std::vector<std::uint8_t>*>(context);
        auto* bytes = static_cast<const std::uint8_t*>(data);
        out->insert(out->end(), bytes, bytes + size);
    };
    if (!stbi_write_png_to_func(append, &png, Width, Height, 4, Pixels.data(), Width * 4)) {
        Log::Error("Cannot encode a {}x{} picture as PNG", Width, Height);
        // Pieces may already have been appended before the failure, and callers take an empty
        // result as the error.
        png.clear();
    }
    return png;
}

}  // namespace platform
