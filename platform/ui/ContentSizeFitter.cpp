/*
 * Sets the rectangle's size along one axis to the node's minimum or preferred layout size.
 */
#include "platform/ui/ContentSizeFitter.h"

#include "platform/scene/Node.h"
#include "platform/ui/LayoutUtility.h"

namespace platform {

void ContentSizeFitter::SetLayoutAlong(RectTransform::Axis axis) {
    FitMode mode = axis == RectTransform::Axis::Horizontal ? HorizontalFit : VerticalFit;
    auto* rect = GetComponent<RectTransform>();
    if (mode == FitMode::Unconstrained || !rect) return;
    LayoutSizes sizes = LayoutUtility::GetSizes(*GetNode(), axis);
    float size = mode == FitMode::MinSize ? sizes.Min : sizes.Preferred;
    // Written only when it differs, so a rectangle that already fits is not changed again on each
    // layout pass.
    if (rect->GetRect().Size()[LayoutUtility::Index(axis)] != size) rect->SetSizeWithCurrentAnchors(axis, size);
}

}  // namespace platform
