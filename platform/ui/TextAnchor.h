#pragma once
// Where content sits in its rectangle: text in a label, cells in a grid. Row-major from the upper left,
// so value % 3 is the column (left, centre, right) and value / 3 the row (upper, middle, lower).
namespace platform {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

}  // namespace platform
