/*
 * Finds a graphic's rectangle and canvas through its node, and uses them for hit-testing and the
 * canvas groups for its final colour.
 */
#include "platform/ui/Graphic.h"

#include "platform/scene/Node.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"

namespace platform {

RectTransform* Graphic::GetRectTransform() const {
    return GetComponent<RectTransform>();
}

Canvas* Graphic::GetCanvas() const {
    RectTransform* rect = GetRectTransform();
    return rect ? rect->GetCanvas() : nullptr;
}

Color Graphic::DrawColor() const {
    // Alphas multiply: colour 0.5, tint 0.5 and group 0.5 draw at 0.125.
    return Color(color_.r * Tint.r, color_.g * Tint.g, color_.b * Tint.b,
                 color_.a * Tint.a * CanvasGroup::GroupAlpha(GetNode()));
}

bool Graphic::ContainsScreenPoint(Vector2 screen) const {
    RectTransform* rect = GetRectTransform();
    Canvas* canvas = GetCanvas();
    // Without a rectangle or a canvas there is nothing to hit.
    if (!rect || !canvas) return false;
    return RectTransformUtility::RectangleContainsScreenPoint(*rect, screen, canvas->EventCamera());
}

}  // namespace platform
