#pragma once
// A sprite (named by its resource path) drawn over the rectangle, tinted by the colour. A filled image
// shows FillAmount of itself, growing from FillOrigin by FillMethod: horizontal (origin 0 left, 1 right),
// vertical (0 bottom, 1 top) or radial (origin 0 bottom, 1 right, 2 top, 3 left). A sliced image keeps
// the sprite's Border (left, bottom, right, top, in sprite pixels = canvas units) at its size and
// stretches only the middle, so one rounded sprite serves buttons and panels of any size.
#include "platform/math/Vector2.h"
#include "platform/math/Vector4.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Rect.h"

#include <functional>
#include <optional>
#include <string>

namespace platform {

class Image : public Graphic {
public:
    enum class ImageType { Simple, Sliced, Tiled, Filled };
    enum class FillMethodKind { Horizontal, Vertical, Radial90, Radial180, Radial360 };

    std::string Sprite;
    ImageType Type = ImageType::Simple;
    FillMethodKind FillMethod = FillMethodKind::Radial360;
    int FillOrigin = 0;
    bool FillClockwise = true;
    bool PreserveAspect = false;
    /// Sliced images: the corner widths left, bottom, right, top; shrunk evenly where the rectangle is
    /// smaller than two borders.
    Vector4 Border{0, 0, 0, 0};

    float FillAmount() const { return fillAmount_; }
    /// Clamped to 0..1.
    void SetFillAmount(float amount);

    /// The part of the local rectangle a horizontal or vertical fill shows (the whole rectangle for other
    /// kinds and for images that are not filled; radial fills are cut when drawn).
    Rect FilledRect() const;

    /// The sprite's pixel size, or nothing without a sprite or when it is unknown.
    std::optional<Vector2> SpriteSize() const;
    /// Sizes the rectangle to the sprite's pixel size; false (size kept) when the sprite is unknown.
    bool SetNativeSize();

    /// Pixel size of a sprite by path, or nothing; the resource side installs it.
    using SpriteSizeProvider = std::function<std::optional<Vector2>(const std::string& sprite)>;
    static void SetSpriteSizeProvider(SpriteSizeProvider provider);

private:
    float fillAmount_ = 1;
};

}  // namespace platform
