#pragma once
// The base of everything drawn on a canvas (images, text). It needs a RectTransform on its node; a
// raycast target takes pointer events over its rectangle. Tint is set by controls (colour transitions)
// and multiplies Color when drawn.
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/scene/Component.h"

namespace platform {

class Canvas;
class RectTransform;

class Graphic : public Component {
public:
    bool RaycastTarget = true;
    Color Tint{1, 1, 1, 1};

    const Color& GetColor() const { return color_; }
    void SetColor(const Color& color) { color_ = color; }

    RectTransform* GetRectTransform() const;
    Canvas* GetCanvas() const;
    /// The colour it is drawn with: color × tint, alpha also × the canvas groups over it.
    Color DrawColor() const;
    /// Whether a screen point (pixels, origin bottom-left) lies on its rectangle.
    bool ContainsScreenPoint(Vector2 screen) const;

private:
    Color color_{1, 1, 1, 1};
};

}  // namespace platform
