#pragma once
// A box collider: Size is the full edge length in the node's local space.
#include "platform/physics/Collider.h"

namespace platform {

class BoxCollider : public Collider {
public:
    const Vector3& Size() const { return size_; }
    void SetSize(const Vector3& size);

protected:
    Bounds LocalBounds() const override;

private:
    Vector3 size_ = Vector3::One();
};

}  // namespace platform
