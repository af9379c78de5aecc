#pragma once
// Places the child rectangles of its node in a row (horizontal) or a column (vertical), Spacing apart,
// the row or column aligned in the padded area as ChildAlignment says. A group that controls a child's
// size along an axis gives it its layout sizes (LayoutUtility): the minimum, growing towards the
// preferred size as room allows, then sharing what is left by flexible size; otherwise the child keeps
// its size. Force-expand makes every child flexible along that axis. Across the row (column) each
// child takes the height (width) of the area, clamped between its minimum and its preferred size.
#include "platform/ui/LayoutGroup.h"

namespace platform {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float Spacing = 0;
    bool ChildControlWidth = false;
    bool ChildControlHeight = false;
    bool ChildForceExpandWidth = true;
    bool ChildForceExpandHeight = true;
    /// Places the last child first.
    bool ReverseArrangement = false;

    void SetLayoutAlong(RectTransform::Axis axis) override;
    LayoutSizes CalculateSizes(RectTransform::Axis axis) const override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}

private:
    LayoutSizes ChildSizes(const RectTransform& child, RectTransform::Axis axis) const;
    bool ControlsSize(RectTransform::Axis axis) const;
    bool ForcesExpand(RectTransform::Axis axis) const;
    bool AcrossTheLine(RectTransform::Axis axis) const;

    bool vertical_;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

}  // namespace platform
