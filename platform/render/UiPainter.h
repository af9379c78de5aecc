#pragma once
// Turns the UI canvases into triangles for the frame list: canvases bottom first (the reverse of the UI's
// top-first order), elements of a canvas in hierarchy order, nested sorting canvases as their own layers.
// Images draw their sprite (or a plain rectangle) tinted, sliced, filled horizontally, vertically or
// radially; labels draw their laid-out lines glyph by glyph with the font that measured them.
#include "platform/math/Vector4.h"
#include "platform/render/FrameList.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Rect.h"

#include <map>
#include <memory>
#include <string>

namespace platform {

class Canvas;
class Image;
class Node;
class ScreenCamera;
class Text;
class TrueTypeFont;

class UiPainter {
public:
    /// font may be null: labels are then not drawn.
    explicit UiPainter(std::shared_ptr<TrueTypeFont> font) : font_(std::move(font)) {}

    void Paint(FrameList& frame);

private:
    struct Target;
    void PaintTree(Node* node, const Canvas* layer, Target& target);
    void PaintImage(Image& image, Target& target);
    void PaintSliced(const Rect& rect, const Vector4& border, float u0, float v0, float u1, float v1,
                     const Sprite& sprite, const Texture* texture, const Color& color, Target& target);
    void PaintText(Text& text, Target& target);
    const Sprite* FindSprite(const std::string& path);

    std::shared_ptr<TrueTypeFont> font_;
    std::map<std::string, std::shared_ptr<Sprite>> sprites_;  // misses too, so a missing one logs once
};

}  // namespace platform
