#pragma once
// A sphere collider. Under a non-uniform scale the largest axis scales the radius.
#include "platform/physics/Collider.h"

namespace platform {

class SphereCollider : public Collider {
public:
    float Radius() const { return radius_; }
    void SetRadius(float radius);

protected:
    Bounds LocalBounds() const override;

private:
    float radius_ = 0.5f;
};

}  // namespace platform
