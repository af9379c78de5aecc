#pragma once
// The base of components that place the child rectangles of their node (grids, rows, columns). Each
// frame's canvas layout asks a group to place its children along the horizontal axis, then, after any
// content-size fitter on the node has sized it, along the vertical one; inactive children and children
// that ignore layout are skipped. A group also reports the sizes its children need (LayoutUtility).
#include "platform/scene/Component.h"
#include "platform/ui/LayoutUtility.h"
#include "platform/ui/RectOffset.h"
#include "platform/ui/TextAnchor.h"

#include <vector>

namespace platform {

class LayoutGroup : public Component {
public:
    RectOffset Padding;
    TextAnchor ChildAlignment = TextAnchor::UpperLeft;

    /// Places the children along one axis now.
    virtual void SetLayoutAlong(RectTransform::Axis axis) = 0;
    /// What the children need along an axis, padding included.
    virtual LayoutSizes CalculateSizes(RectTransform::Axis axis) const = 0;

protected:
    /// The children that take part, in sibling order (refilled on each call; kept to spare allocations).
    const std::vector<RectTransform*>& RectChildren() const;
    /// Where content of a size (without padding) starts along an axis so it sits as ChildAlignment says.
    float StartOffset(RectTransform::Axis axis, float requiredWithoutPadding) const;
    float AlignmentOnAxis(RectTransform::Axis axis) const;
    float PaddingBefore(RectTransform::Axis axis) const;
    float PaddingTotal(RectTransform::Axis axis) const;
    /// Anchors the child at its parent's top-left corner along the axis and places it pos from there.
    static void SetChildAlongAxis(RectTransform& child, RectTransform::Axis axis, float pos, float size);
    static void SetChildAlongAxis(RectTransform& child, RectTransform::Axis axis, float pos);

private:
    mutable std::vector<RectTransform*> children_;
};

}  // namespace platform
