/*
 * Works out the size a grid of equal cells asks for and places the children in it. The width asked
 * for depends only on the child count and the constraint, but a flexible grid's height depends on
 * its current width, so the width must be settled before the height is calculated. For that reason
 * SetLayoutAlong ignores the horizontal axis and SetLayout places both axes during the vertical
 * one.
 */
#include "platform/ui/GridLayoutGroup.h"

#include "platform/scene/Node.h"
#include "platform/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace platform {
namespace {

// Rounds up: 7 children in 3 columns need (7 + 2) / 3 = 3 rows.
int CeilDiv(int a, int b) {
    return b > 0 ? (a + b - 1) / b : a;
}

// How many cells fit along an axis of the given free length.
int FittingCells(float available, float cell, float spacing) {
    // Cells that take up no length would all fit; a huge count stands for that and avoids dividing
    // by zero or less.
    if (cell + spacing <= 0) return 1 << 20;
    // The last cell needs no spacing after it, so one spacing is added to the length: 320 with
    // cells of 100 and spacing 10 gives 330 / 110 = 3. The 0.001 keeps float rounding from losing
    // an exact fit, and at least one cell is always reported.
    return std::max(1, static_cast<int>(std::floor((available + spacing + 0.001f) / (cell + spacing))));
}

}  // namespace

void GridLayoutGroup::SetLayoutAlong(RectTransform::Axis axis) {
    if (axis == RectTransform::Axis::Vertical) SetLayout();
}

LayoutSizes GridLayoutGroup::CalculateSizes(RectTransform::Axis axis) const {
    int count = static_cast<int>(RectChildren().size());
    if (axis == RectTransform::Axis::Horizontal) {
        int minColumns = 1, preferredColumns = 1;
        if (Constraint == ConstraintKind::FixedColumnCount) {
            minColumns = preferredColumns = std::max(1, ConstraintCount);
        } else if (Constraint == ConstraintKind::FixedRowCount) {
            minColumns = preferredColumns = CeilDiv(count, std::max(1, ConstraintCount));
        } else {
            // Aims at a roughly square grid: 10 children prefer 4 columns. The minimum stays at
            // one column.
            preferredColumns = std::max(1, static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count)))));
        }
        auto width = [&](int columns) {
            // Each column brings a spacing, and the one after the last is taken off again: 3
            // columns of 100 with spacing 10 make 320 plus padding.
            return Padding.Horizontal() + (CellSize.x + Spacing.x) * static_cast<float>(columns) - Spacing.x;
        };
        return LayoutSizes{width(minColumns), width(preferredColumns), 0};
    }
    int rows = 1;
    if (Constraint == ConstraintKind::FixedColumnCount) {
        rows = CeilDiv(count, std::max(1, ConstraintCount));
    } else if (Constraint == ConstraintKind::FixedRowCount) {
        rows = std::max(1, ConstraintCount);
    } else {
        auto* self = GetComponent<RectTransform>();
        float width = self ? self->GetRect().Width : 0;
        rows = CeilDiv(count, FittingCells(width - Padding.Horizontal(), CellSize.x, Spacing.x));
    }
    float height = Padding.Vertical() + (CellSize.y + Spacing.y) * static_cast<float>(rows) - Spacing.y;
    return LayoutSizes{height, height, 0};
}

void GridLayoutGroup::SetLayout() {
    auto* self = GetComponent<RectTransform>();
    if (!self) return;
    const std::vector<RectTransform*>& children = RectChildren();
    int count = static_cast<int>(children.size());
    // Also keeps the clamps below valid, as their upper bounds must be at least 1.
    if (count == 0) return;
    Rect area = self->GetRect();

    int columns = 1;
    int rows = 1;
    if (Constraint == ConstraintKind::FixedColumnCount) {
        columns = std::max(1, ConstraintCount);
        rows = CeilDiv(count, columns);
    } else if (Constraint == ConstraintKind::FixedRowCount) {
        rows = std::max(1, ConstraintCount);
        columns = CeilDiv(count, rows);
    } else {
        columns = FittingCells(area.Width - Padding.Left - Padding.Right, CellSize.x, Spacing.x);
        rows = FittingCells(area.Height - Padding.Top - Padding.Bottom, CellSize.y, Spacing.y);
    }

    // perMainAxis is the number of cells in a line before it wraps. The used counts describe the
    // block the children really fill, which is what gets aligned and mirrored: 5 children in 3
    // columns use 2 rows even if 4 would fit.
    int perMainAxis = 0;
    int usedColumns = 0;
    int usedRows = 0;
    if (StartAxis == StartAxisKind::Horizontal) {
        perMainAxis = columns;
        usedColumns = std::clamp(columns, 1, count);
        usedRows = std::clamp(rows, 1, CeilDiv(count, perMainAxis));
    } else {
        perMainAxis = rows;
        usedRows = std::clamp(rows, 1, count);
        usedColumns = std::clamp(columns, 1, CeilDiv(count, perMainAxis));
    }

    Vector2 required(
        static_cast<float>(usedColumns) * CellSize.x + static_cast<float>(usedColumns - 1) * Spacing.x,
        static_cast<float>(usedRows) * CellSize.y + static_cast<float>(usedRows - 1) * Spacing.y);
    // The value is read as row * 3 + column, each step moving the block by half the surplus. Value
    // 5 is column 2, row 1: all of surplusX and half of surplusY.
    int alignment = static_cast<int>(ChildAlignment);
    float surplusX = area.Width - (required.x + Padding.Left + Padding.Right);
    float surplusY = area.Height - (required.y + Padding.Top + Padding.Bottom);
    float startX = Padding.Left + surplusX * static_cast<float>(alignment % 3) * 0.5f;
    float startY = Padding.Top + surplusY * static_cast<float>(alignment / 3) * 0.5f;
    bool fromRight = StartCorner == Corner::UpperRight || StartCorner == Corner::LowerRight;
    bool fromBottom = StartCorner == Corner::LowerLeft || StartCorner == Corner::LowerRight;

    for (int i = 0; i < count; ++i) {
        int column = StartAxis == StartAxisKind::Horizontal ? i % perMainAxis : i / perMainAxis;
        int row = StartAxis == StartAxisKind::Horizontal ? i / perMainAxis : i % perMainAxis;
        // Mirrors within the used columns, so of 3 columns, 0 becomes 2.
        if (fromRight) column = usedColumns - 1 - column;
        if (fromBottom) row = usedRows - 1 - row;
        // Offsets are measured from the top-left corner of the padded area, y downward.
        float left = startX + (CellSize.x + Spacing.x) * static_cast<float>(column);
        float top = startY + (CellSize.y + Spacing.y) * static_cast<float>(row);
        RectTransform* child = children[static_cast<std::size_t>(i)];
        // With both anchors on the same corner, the size delta is the child's actual size and the
        // position is an offset from that corner.
        child->SetAnchorMin(Vector2(0, 1));
        child->SetAnchorMax(Vector2(0, 1));
        child->SetSizeDelta(CellSize);
        Vector2 pivot = child->Pivot();
        // The position is that of the pivot, with y upward. For left 110, top 0, a cell of 100 by
        // 100 and a centred pivot it is (160, -50).
        child->SetAnchoredPosition(Vector2(left + CellSize.x * pivot.x, -top - CellSize.y * (1 - pivot.y)));
    }
}

}  // namespace platform
