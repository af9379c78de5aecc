#pragma once
// Places the active child rectangles of its node in a grid of equal cells, filled from a start corner
// along a start axis, wrapping by the rectangle's size or a fixed column or row count. Children get
// top-left anchors and the cell size. Applied with the canvas layout each frame.
#include "platform/math/Vector2.h"
#include "platform/scene/Component.h"
#include "platform/ui/TextAnchor.h"

namespace platform {

class GridLayoutGroup : public Component {
public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class StartAxisKind { Horizontal, Vertical };
    enum class ConstraintKind { Flexible, FixedColumnCount, FixedRowCount };
    struct RectOffset {
        float Left = 0;
        float Right = 0;
        float Top = 0;
        float Bottom = 0;
    };

    RectOffset Padding;
    Vector2 CellSize{100, 100};
    Vector2 Spacing{0, 0};
    Corner StartCorner = Corner::UpperLeft;
    StartAxisKind StartAxis = StartAxisKind::Horizontal;
    TextAnchor ChildAlignment = TextAnchor::UpperLeft;
    ConstraintKind Constraint = ConstraintKind::Flexible;
    int ConstraintCount = 2;

    /// Positions the children now.
    void SetLayout();
};

}  // namespace platform
