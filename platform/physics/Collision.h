#pragma once
// What a component learns about a new collision contact (Component::OnCollisionEnter). Valid only
// during the call: keep Handles, not the pointers, to remember the other side.
#include "platform/math/Vector3.h"

#include <vector>

namespace platform {

class Collider;
class Node;
class Rigidbody;

struct ContactPoint {
    /// On or near the surfaces; for a fast body caught by continuous detection it may lie up to the
    /// body's radius short of the surface it hit.
    Vector3 Point;
    /// Points from the other collider towards the one receiving the contact.
    Vector3 Normal;
    /// Negative while the shapes overlap.
    float Separation = 0;
};

struct Collision {
    Collider* OtherCollider = nullptr;
    Node* OtherNode = nullptr;
    /// Null when the other collider has no body.
    Rigidbody* OtherRigidbody = nullptr;
    std::vector<ContactPoint> Contacts;
    /// The other side's velocity minus this side's, at the moment of contact.
    Vector3 RelativeVelocity;
};

}  // namespace platform
