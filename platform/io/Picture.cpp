#include "platform/io/Picture.h"

#include "platform/log/Log.h"

#include <stb_image.h>

#include <climits>

namespace platform {

std::optional<Picture> Picture::Decode(std::span<const std::uint8_t> bytes) {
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

}  // namespace platform
