/*
 * Stores a capsule's measures and computes its local box; a changed measure makes the world
 * rebuild the shape.
 */
#include "platform/physics/CapsuleCollider.h"

#include <algorithm>

namespace platform {

void CapsuleCollider::SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
}

void CapsuleCollider::SetHeight(float height) {
    height_ = height;
    ShapeChanged();
}

void CapsuleCollider::SetDirection(int direction) {
    direction_ = std::clamp(direction, 0, 2);
    ShapeChanged();
}

Bounds CapsuleCollider::LocalBounds() const {
    Vector3 extents{radius_, radius_, radius_};
    // Radius 0.5 and height 0.6 give 0.5, not 0.3: the box never gets shorter than the sphere.
    float halfLength = std::max(height_ * 0.5f, radius_);
    (direction_ == 0 ? extents.x : direction_ == 1 ? extents.y : extents.z) = halfLength;
    return Bounds{Center(), extents};
}

}  // namespace platform
