#pragma once
// What the UI needs of a camera that shows a canvas (the renderer's camera implements it): the mapping
// between world points and screen pixels (origin bottom-left, y up) and the camera's view size, so a canvas
// in camera mode can stand in front of it and fill the screen.
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace platform {

class Node;

class ScreenCamera {
public:
    virtual ~ScreenCamera() = default;

    /// Pixels in x and y; z is the distance in front of the camera along its forward axis.
    virtual Vector3 WorldToScreenPoint(const Vector3& world) const = 0;
    /// The ray from the camera through a screen pixel; outDirection has length 1.
    virtual void ScreenPointToRay(Vector2 screen, Vector3& outOrigin, Vector3& outDirection) const = 0;
    /// The node whose pose is the camera's pose.
    virtual Node* CameraNode() const = 0;
    /// World height the camera sees at a distance in front of it.
    virtual float ViewHeightAt(float distance) const = 0;
};

}  // namespace platform
