#pragma once
// Places the active child rectangles of its node in a grid of equal cells, filled from a start corner
// along a start axis, wrapping by the rectangle's size or a fixed column or row count. Children get
// top-left anchors and the cell size. Its preferred width is the constrained column count, or about the
// square root of the children (flexible); its height is the rows needed at its current width.
#include "platform/math/Vector2.h"
#include "platform/ui/LayoutGroup.h"

namespace platform {

class GridLayoutGroup : public LayoutGroup {
public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class StartAxisKind { Horizontal, Vertical };
    enum class ConstraintKind { Flexible, FixedColumnCount, FixedRowCount };
    Vector2 CellSize{100, 100};
    Vector2 Spacing{0, 0};
    Corner StartCorner = Corner::UpperLeft;
    StartAxisKind StartAxis = StartAxisKind::Horizontal;
    ConstraintKind Constraint = ConstraintKind::Flexible;
    int ConstraintCount = 2;

    /// Positions the children now.
    void SetLayout();
    /// The grid is placed in one go once its height is known (the vertical pass).
    void SetLayoutAlong(RectTransform::Axis axis) override;
    LayoutSizes CalculateSizes(RectTransform::Axis axis) const override;
};

}  // namespace platform
