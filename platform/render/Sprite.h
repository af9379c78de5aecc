#pragma once
// A picture drawn by UI images: a region of a shared atlas texture. Sprites are PNG files under the
// resource folder ("UI/SkinIcon/boy_1" is UI/SkinIcon/boy_1.png), packed into atlas pages as they load,
// so a screen of icons draws from few textures.
#include "platform/math/Vector2.h"
#include "platform/render/Texture.h"

#include <memory>
#include <optional>
#include <string>

namespace platform {

struct Picture;

class Sprite {
public:
    std::shared_ptr<Texture> Atlas;
    /// The region in the atlas, pixels from its top-left corner.
    int X = 0;
    int Y = 0;
    int Width = 0;
    int Height = 0;

    Vector2 Size() const { return Vector2(static_cast<float>(Width), static_cast<float>(Height)); }
    /// Texture coordinates of the region (u from the left, v from the top row).
    void UvRect(float& outU0, float& outV0, float& outU1, float& outV1) const;

    /// Packs a picture into the shared atlas pages.
    static std::shared_ptr<Sprite> FromPicture(const Picture& picture);
    /// The sprite at a resource path, loaded once; null with a log line when there is none.
    static std::shared_ptr<Sprite> Find(const std::string& path);
    /// Registers the PNG loader and the UI's native-size provider (done by the renderer at start).
    static void RegisterLoader();
};

}  // namespace platform
