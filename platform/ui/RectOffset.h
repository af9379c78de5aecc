#pragma once
// Space kept free inside a rectangle's edges (layout groups' padding).
namespace platform {

struct RectOffset {
    float Left = 0;
    float Right = 0;
    float Top = 0;
    float Bottom = 0;

    float Horizontal() const { return Left + Right; }
    float Vertical() const { return Top + Bottom; }
};

}  // namespace platform
