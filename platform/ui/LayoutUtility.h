#pragma once
// The sizes layout reads from a node along one axis: the largest of what its text (the unwrapped width;
// the height of the text wrapped at the current width), its image (the sprite's size) and its layout
// group report, replaced by its LayoutElement's values where set. A node with none of these reports 0.
#include "platform/ui/RectTransform.h"

namespace platform {

class Node;

struct LayoutSizes {
    float Min = 0;
    float Preferred = 0;
    float Flexible = 0;
};

class LayoutUtility {
public:
    static LayoutSizes GetSizes(const Node& node, RectTransform::Axis axis);
    /// Whether a parent's layout group places this child (active, a rectangle, not ignoring layout).
    static bool TakesPartInLayout(const Node& child);
    /// 0 for the horizontal axis, 1 for the vertical.
    static int Index(RectTransform::Axis axis) { return axis == RectTransform::Axis::Horizontal ? 0 : 1; }
};

}  // namespace platform
