/*
 * Holds the box size, reports changes for a rebuild and halves it into extents.
 */
#include "platform/physics/BoxCollider.h"

namespace platform {

void BoxCollider::SetSize(const Vector3& size) {
    size_ = size;
    ShapeChanged();
}

Bounds BoxCollider::LocalBounds() const {
    return Bounds{Center(), size_ * 0.5f};
}

}  // namespace platform
