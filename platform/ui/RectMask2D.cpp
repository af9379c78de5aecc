/*
 * Finds the screen area left to a node by walking from it up to the root and intersecting the
 * bounding boxes of the enabled masks on the way. The boxes come from GetWorldCorners, which
 * applies pending layout first, so asking for a clip can move nodes.
 */
#include "platform/ui/RectMask2D.h"

#include "platform/scene/Node.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"

#include <algorithm>

namespace platform {

Rect Intersect(const Rect& a, const Rect& b) {
    float x0 = std::max(a.XMin(), b.XMin()), y0 = std::max(a.YMin(), b.YMin());
    float x1 = std::min(a.XMax(), b.XMax()), y1 = std::min(a.YMax(), b.YMax());
    // Spans 0..10 and 20..30 give x0 = 20 and x1 = 10; the clamp turns that -10 into a width of 0.
    return Rect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

Rect RectMask2D::ScreenRect() {
    auto* rect = GetComponent<RectTransform>();
    Canvas* canvas = rect ? rect->GetCanvas() : nullptr;
    // Without a canvas the rectangle is empty, so in ClipOf such a mask leaves a clip of zero
    // size.
    if (!canvas) return Rect{};
    const ScreenCamera* camera = canvas->EventCamera();
    // The bounds start inside out, so the first corner replaces both.
    Vector2 low(1e30f, 1e30f), high(-1e30f, -1e30f);
    for (const Vector3& corner : rect->GetWorldCorners()) {
        Vector2 screen = RectTransformUtility::WorldToScreenPoint(camera, corner);
        low = Vector2(std::min(low.x, screen.x), std::min(low.y, screen.y));
        high = Vector2(std::max(high.x, screen.x), std::max(high.y, screen.y));
    }
    return Rect{low.x, low.y, high.x - low.x, high.y - low.y};
}

bool RectMask2D::ClipOf(const Node* node, Rect& outClip) {
    bool clipped = false;
    for (; node; node = node->Parent())
        for (RectMask2D* mask : node->GetComponents<RectMask2D>()) {
            if (!mask->Enabled()) continue;
            Rect rect = mask->ScreenRect();
            // The first mask assigns, since the caller's outClip holds nothing to intersect with
            // yet.
            outClip = clipped ? Intersect(outClip, rect) : rect;
            clipped = true;
        }
    return clipped;
}

}  // namespace platform
