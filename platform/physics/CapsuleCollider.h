#pragma once
// A capsule collider along a local axis (Direction 0 = x, 1 = y, 2 = z). Height is the full length,
// caps included; a height below twice the radius makes a sphere.
#include "platform/physics/Collider.h"

namespace platform {

class CapsuleCollider : public Collider {
public:
    float Radius() const { return radius_; }
    void SetRadius(float radius);
    float Height() const { return height_; }
    void SetHeight(float height);
    int Direction() const { return direction_; }
    /// Values outside 0..2 are clamped.
    void SetDirection(int direction);

protected:
    Bounds LocalBounds() const override;

private:
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

}  // namespace platform
