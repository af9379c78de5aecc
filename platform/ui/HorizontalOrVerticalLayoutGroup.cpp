/*
 * Sizes and places children in a single line, treating each axis on its own. ChildSizes gives one
 * child's minimum, preferred and flexible size; CalculateSizes adds these up along the line or
 * takes the largest across it. SetLayoutAlong then shares out the actual rectangle from the same
 * figures, so the size requested and the placement agree.
 */
#include "platform/ui/HorizontalOrVerticalLayoutGroup.h"

#include "platform/scene/Node.h"

#include <algorithm>

namespace platform {

bool HorizontalOrVerticalLayoutGroup::ControlsSize(RectTransform::Axis axis) const {
    return axis == RectTransform::Axis::Horizontal ? ChildControlWidth : ChildControlHeight;
}

bool HorizontalOrVerticalLayoutGroup::ForcesExpand(RectTransform::Axis axis) const {
    return axis == RectTransform::Axis::Horizontal ? ChildForceExpandWidth : ChildForceExpandHeight;
}

// True for the horizontal axis of a vertical group and for the vertical axis of a horizontal one.
bool HorizontalOrVerticalLayoutGroup::AcrossTheLine(RectTransform::Axis axis) const {
    return vertical_ == (axis == RectTransform::Axis::Horizontal);
}

LayoutSizes HorizontalOrVerticalLayoutGroup::ChildSizes(const RectTransform& child,
                                                        RectTransform::Axis axis) const {
    LayoutSizes sizes;
    if (ControlsSize(axis)) {
        sizes = LayoutUtility::GetSizes(*child.GetNode(), axis);
    } else {
        // A child whose size isn't controlled asks for exactly the size it has, so it can't be
        // squeezed.
        sizes.Min = sizes.Preferred = child.SizeDelta()[LayoutUtility::Index(axis)];
    }
    // Forced expansion gives a weight of at least 1; a larger weight of the child's own is kept.
    if (ForcesExpand(axis)) sizes.Flexible = std::max(sizes.Flexible, 1.0f);
    return sizes;
}

LayoutSizes HorizontalOrVerticalLayoutGroup::CalculateSizes(RectTransform::Axis axis) const {
    float padding = PaddingTotal(axis);
    LayoutSizes total{padding, padding, 0};
    bool across = AcrossTheLine(axis);
    const auto& children = RectChildren();
    for (const RectTransform* child : children) {
        LayoutSizes sizes = ChildSizes(*child, axis);
        if (across) {
            total.Min = std::max(total.Min, sizes.Min + padding);
            total.Preferred = std::max(total.Preferred, sizes.Preferred + padding);
            total.Flexible = std::max(total.Flexible, sizes.Flexible);
        } else {
            total.Min += sizes.Min + Spacing;
            total.Preferred += sizes.Preferred + Spacing;
            total.Flexible += sizes.Flexible;
        }
    }
    // The loop added one spacing per child, but there is one gap fewer. Children of 50 and 70 with
    // spacing 10 and padding 20 give 20 + 60 + 80 - 10 = 150.
    if (!across && !children.empty()) {
        total.Min -= Spacing;
        total.Preferred -= Spacing;
    }
    total.Preferred = std::max(total.Min, total.Preferred);
    return total;
}

void HorizontalOrVerticalLayoutGroup::SetLayoutAlong(RectTransform::Axis axis) {
    auto* self = GetComponent<RectTransform>();
    if (!self) return;
    int index = LayoutUtility::Index(axis);
    float size = self->GetRect().Size()[index];
    bool control = ControlsSize(axis);
    float alignment = AlignmentOnAxis(axis);
    bool across = AcrossTheLine(axis);
    LayoutSizes total = across ? LayoutSizes{} : CalculateSizes(axis);
    // Measuring a child walks only that child's own children, so this list stays as it is.
    const auto& children = RectChildren();
    std::size_t count = children.size();
    auto childAt = [&](std::size_t i) { return children[ReverseArrangement ? count - 1 - i : i]; };

    if (across) {
        float inner = size - PaddingTotal(axis);
        for (std::size_t i = 0; i < count; ++i) {
            RectTransform* child = childAt(i);
            LayoutSizes sizes = ChildSizes(*child, axis);
            // The child takes the inner space within its limits: with 200 inside and a preferred
            // size of 80 it gets 80, or 200 if it is flexible.
            float required = std::clamp(inner, sizes.Min, sizes.Flexible > 0 ? size : sizes.Preferred);
            float start = StartOffset(axis, required);
            if (control) {
                SetChildAlongAxis(*child, axis, start, required);
            } else {
                // An uncontrolled child keeps its size and is aligned in its cell: 80 wide in 200
                // at alignment 0.5 starts 60 in.
                float inCell = (required - child->SizeDelta()[index]) * alignment;
                SetChildAlongAxis(*child, axis, start + inCell);
            }
        }
        return;
    }

    float pos = PaddingBefore(axis);
    float perFlexible = 0;
    float surplus = size - total.Preferred;
    // Space beyond the preferred total either shifts the whole line by the alignment or, if any
    // child is flexible, is split by weight: 100 left over with weights 1 and 3 adds 25 and 75.
    if (surplus > 0) {
        if (total.Flexible == 0)
            pos = StartOffset(axis, total.Preferred - PaddingTotal(axis));
        else
            perFlexible = surplus / total.Flexible;
    }
    // How far the children grow from minimum to preferred: a size of 150 between 100 and 200 gives
    // 0.5. Below the minimum it stays 0 and the line overflows. Equal totals are skipped to avoid
    // dividing by zero.
    float towardsPreferred = 0;
    if (total.Min != total.Preferred)
        towardsPreferred = std::clamp((size - total.Min) / (total.Preferred - total.Min), 0.0f, 1.0f);
    for (std::size_t i = 0; i < count; ++i) {
        RectTransform* child = childAt(i);
        LayoutSizes sizes = ChildSizes(*child, axis);
        float childSize = sizes.Min + (sizes.Preferred - sizes.Min) * towardsPreferred + sizes.Flexible * perFlexible;
        if (control) {
            SetChildAlongAxis(*child, axis, pos, childSize);
        } else {
            float inCell = (childSize - child->SizeDelta()[index]) * alignment;
            SetChildAlongAxis(*child, axis, pos + inCell);
        }
        // Advances by the allotted size, not the child's own, so uncontrolled children keep their
        // cells too.
        pos += childSize + Spacing;
    }
}

}  // namespace platform
