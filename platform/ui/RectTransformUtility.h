#pragma once
// Conversions between screen pixels (origin bottom-left, y up), world points and a UI rectangle's local
// space. camera is the canvas's event camera: null for overlay canvases, whose world space is screen
// pixels.
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace platform {

class RectTransform;
class ScreenCamera;

class RectTransformUtility {
public:
    static Vector2 WorldToScreenPoint(const ScreenCamera* camera, const Vector3& world);
    /// The point of the rectangle's plane under the screen point; false when the plane is edge-on or
    /// behind the camera.
    static bool ScreenPointToWorldPointInRectangle(RectTransform& rect, Vector2 screen,
                                                   const ScreenCamera* camera, Vector3& outWorld);
    /// The same point in the rectangle's local space (origin at its pivot).
    static bool ScreenPointToLocalPointInRectangle(RectTransform& rect, Vector2 screen,
                                                   const ScreenCamera* camera, Vector2& outLocal);
    static bool RectangleContainsScreenPoint(RectTransform& rect, Vector2 screen, const ScreenCamera* camera);
};

}  // namespace platform
