#pragma once
// The base of every collider: a shape on a node that joins the physics world while it is enabled and its
// node is active. Without a Rigidbody on its node or an ancestor a collider is static and follows its node
// when code, tweens or animation move it; with one, a solid collider on the body's layer is part of that
// body's shape, and triggers (and solids on another layer) follow their own node as the body moves it.
// Contacts reach every component of the collider's node, and of its body's node, after each fixed step.
#include "platform/math/Vector3.h"
#include "platform/physics/Bounds.h"
#include "platform/scene/Component.h"

namespace platform {

class Rigidbody;

class Collider : public Component {
public:
    ~Collider() override;

    bool IsTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool isTrigger);

    /// Offset of the shape in the node's local space.
    const Vector3& Center() const { return center_; }
    void SetCenter(const Vector3& center);

    /// The Rigidbody on this collider's node or its nearest ancestor with one, or null (a static collider).
    Rigidbody* AttachedRigidbody() const;

    /// The world-space box around the shape, at the node's current pose.
    Bounds GetBounds() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    /// The shape's box in the node's local space (centre included, before the node's scale).
    virtual Bounds LocalBounds() const = 0;
    /// Subclasses call this after changing their shape, so the world rebuilds it.
    void ShapeChanged();

private:
    friend class PhysicsWorld;
    void Leave();

    Vector3 center_ = Vector3::Zero();
    bool isTrigger_ = false;
    bool inWorld_ = false;
    bool movedByCode_ = false;  // a static collider whose node moved: the world treats it as kinematic
};

}  // namespace platform
