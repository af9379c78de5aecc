#pragma once
// An axis-aligned rectangle: position of its minimum corner and its size (y up, as UI space counts).
#include "platform/math/Vector2.h"

namespace platform {

struct Rect {
    float X = 0;
    float Y = 0;
    float Width = 0;
    float Height = 0;

    float XMin() const { return X; }
    float YMin() const { return Y; }
    float XMax() const { return X + Width; }
    float YMax() const { return Y + Height; }
    Vector2 Min() const { return Vector2(X, Y); }
    Vector2 Max() const { return Vector2(X + Width, Y + Height); }
    Vector2 Size() const { return Vector2(Width, Height); }
    Vector2 Center() const { return Vector2(X + Width * 0.5f, Y + Height * 0.5f); }
    /// Edges included, so touching rectangles both take a point on the shared edge.
    bool Contains(Vector2 point) const {
        return point.x >= X && point.x <= X + Width && point.y >= Y && point.y <= Y + Height;
    }
    bool operator==(const Rect&) const = default;
};

}  // namespace platform
