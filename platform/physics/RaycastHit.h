#pragma once
// One hit of a ray or sphere cast.
#include "platform/math/Vector3.h"

namespace platform {

class Collider;
class Node;

struct RaycastHit {
    /// For a sphere cast: the point where the swept sphere touches the collider.
    Vector3 Point;
    Vector3 Normal;
    /// From the cast's origin along its direction.
    float Distance = 0;
    Collider* HitCollider = nullptr;
    Node* HitNode = nullptr;
    int Layer = 0;
};

/// Whether a query reports trigger colliders.
enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

}  // namespace platform
