#pragma once
// Clips its node's descendants to its rectangle: nothing of them is drawn outside it, and a point outside
// it reaches none of them (a scroll view's cells past the viewport are neither seen nor clicked). Masks
// nest: a descendant is clipped by every mask above it. The clip is the rectangle's bounding box on the
// screen. Mask does the same with its node's graphic as the shape, shown or not.
#include "platform/scene/Component.h"
#include "platform/ui/Rect.h"

namespace platform {

class RectMask2D : public Component {
public:
    /// The rectangle in screen pixels (origin bottom-left), as of the current layout.
    Rect ScreenRect();
    /// The screen rectangle that every enabled mask above a node (the node's own included) leaves, or
    /// false when no mask is there.
    static bool ClipOf(const Node* node, Rect& outClip);
};

class Mask : public RectMask2D {
public:
    /// false: the graphic on the mask's node only shapes the clip and is not drawn itself.
    bool ShowMaskGraphic = true;
};

/// The part both rectangles cover (zero size when they do not meet).
Rect Intersect(const Rect& a, const Rect& b);

}  // namespace platform
