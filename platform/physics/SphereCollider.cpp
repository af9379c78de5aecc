/*
 * Stores a sphere's radius, announces each set, and derives the local bounds from it.
 */
#include "platform/physics/SphereCollider.h"

namespace platform {

void SphereCollider::SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
}

Bounds SphereCollider::LocalBounds() const {
    return Bounds{Center(), Vector3{radius_, radius_, radius_}};
}

}  // namespace platform
