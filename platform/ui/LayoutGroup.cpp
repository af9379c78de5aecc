/*
 * Supplies the steps concrete groups share when placing children along one axis: collecting those
 * that take part, finding where the content starts, and writing anchors, size and position to a
 * child. The writes go through RectTransform's setters, so they reach the child's node at once.
 */
#include "platform/ui/LayoutGroup.h"

#include "platform/scene/Node.h"
#include "platform/ui/UiParts.h"

namespace platform {

// The reference is to the group's single buffer: another call on the same group refills it under a
// caller still looping over it.
const std::vector<RectTransform*>& LayoutGroup::RectChildren() const {
    children_.clear();
    Node* node = GetNode();
    for (int i = 0; i < node->ChildCount(); ++i)
        if (Node* child = node->GetChild(i); LayoutUtility::TakesPartInLayout(*child))
            children_.push_back(PartsOf(*child).rect);
    return children_;
}

float LayoutGroup::AlignmentOnAxis(RectTransform::Axis axis) const {
    // The value is read as row * 3 + column: 5 gives 5 % 3 = 2, so 1.0 across, and 5 / 3 = 1, so
    // 0.5 down.
    int alignment = static_cast<int>(ChildAlignment);
    return static_cast<float>(axis == RectTransform::Axis::Horizontal ? alignment % 3 : alignment / 3) * 0.5f;
}

float LayoutGroup::PaddingBefore(RectTransform::Axis axis) const {
    return axis == RectTransform::Axis::Horizontal ? Padding.Left : Padding.Top;
}

float LayoutGroup::PaddingTotal(RectTransform::Axis axis) const {
    return axis == RectTransform::Axis::Horizontal ? Padding.Horizontal() : Padding.Vertical();
}

float LayoutGroup::StartOffset(RectTransform::Axis axis, float requiredWithoutPadding) const {
    auto* self = GetComponent<RectTransform>();
    float available = self ? self->GetRect().Size()[LayoutUtility::Index(axis)] : 0;
    // 300 available, 180 of content and padding 10 + 10 leave 100; centred, the content starts at
    // 10 + 50 = 60. Content that is too large makes this negative, and centring lets it overhang.
    float surplus = available - (requiredWithoutPadding + PaddingTotal(axis));
    return PaddingBefore(axis) + surplus * AlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, RectTransform::Axis axis, float pos, float size) {
    int i = LayoutUtility::Index(axis);
    Vector2 delta = child.SizeDelta();
    delta[i] = size;
    // The size is stored first because the overload below reads it back to place the pivot.
    child.SetSizeDelta(delta);
    SetChildAlongAxis(child, axis, pos);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, RectTransform::Axis axis, float pos) {
    int i = LayoutUtility::Index(axis);
    // Offsets count from the parent's left edge rightward and from its top edge downward.
    Vector2 anchorMin = child.AnchorMin(), anchorMax = child.AnchorMax();
    anchorMin[i] = anchorMax[i] = i == 0 ? 0.0f : 1.0f;
    child.SetAnchorMin(anchorMin);
    child.SetAnchorMax(anchorMax);
    float size = child.SizeDelta()[i];
    Vector2 position = child.AnchoredPosition();
    // The anchored position locates the pivot, not the edge: pos 10, size 40 and pivot 0.5 give 30
    // horizontally and -30 vertically, where y counts up.
    position[i] = i == 0 ? pos + size * child.Pivot()[i] : -pos - size * (1 - child.Pivot()[i]);
    child.SetAnchoredPosition(position);
}

}  // namespace platform
