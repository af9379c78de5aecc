#pragma once
// A physics body on a node: its shape is the compound of the solid colliders on its node and on descendants
// without a body of their own (Collider.h). A dynamic body drives its node's
// transform after each fixed step (moving the node by code teleports the body); a kinematic body follows
// its node and pushes dynamic bodies out of the way. Small fast bodies use continuous collision detection.
// Setters take effect at the next fixed step; getters answer the state after the last step or the last set.
#include "platform/math/Vector3.h"
#include "platform/scene/Component.h"

#include <cstdint>

namespace platform {

enum class ForceMode {
    Force,           // mass × distance / s², spread over the next step
    Acceleration,    // distance / s², spread over the next step, mass ignored
    Impulse,         // mass × distance / s, at once
    VelocityChange,  // distance / s, at once, mass ignored
};

enum class RigidbodyConstraints : std::uint32_t {
    None = 0,
    FreezePositionX = 1u << 1,
    FreezePositionY = 1u << 2,
    FreezePositionZ = 1u << 3,
    FreezeRotationX = 1u << 4,
    FreezeRotationY = 1u << 5,
    FreezeRotationZ = 1u << 6,
    FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
    FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
    FreezeAll = FreezePosition | FreezeRotation,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}
constexpr bool HasConstraint(RigidbodyConstraints set, RigidbodyConstraints flag) {
    return (static_cast<std::uint32_t>(set) & static_cast<std::uint32_t>(flag)) != 0;
}

class Rigidbody : public Component {
public:
    ~Rigidbody() override;

    const Vector3& Velocity() const { return velocity_; }
    void SetVelocity(const Vector3& velocity);
    /// Radians per second about each world axis.
    const Vector3& AngularVelocity() const { return angularVelocity_; }
    void SetAngularVelocity(const Vector3& angularVelocity);

    bool UseGravity() const { return useGravity_; }
    void SetUseGravity(bool useGravity);
    bool IsKinematic() const { return isKinematic_; }
    void SetIsKinematic(bool isKinematic);
    RigidbodyConstraints Constraints() const { return constraints_; }
    void SetConstraints(RigidbodyConstraints constraints);

    float Mass() const { return mass_; }
    /// Values at or below zero are raised to a small positive mass.
    void SetMass(float mass);
    /// Linear damping per second (0 = none).
    float Drag() const { return drag_; }
    void SetDrag(float drag);
    float AngularDrag() const { return angularDrag_; }
    void SetAngularDrag(float angularDrag);

    /// A world-space force at the centre of mass; ignored by kinematic bodies.
    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    /// A world-space torque; Acceleration and VelocityChange act like Force and Impulse here.
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);

    void Sleep();
    void WakeUp();
    bool IsSleeping() const { return sleeping_; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class PhysicsWorld;
    void Leave();
    void Rebuild();
    void Touch() { stateDirty_ = true; }

    Vector3 velocity_ = Vector3::Zero();
    Vector3 angularVelocity_ = Vector3::Zero();
    Vector3 pendingForce_ = Vector3::Zero();  // world force for the next step
    Vector3 pendingTorque_ = Vector3::Zero();
    Vector3 pendingTorqueImpulse_ = Vector3::Zero();
    RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    bool sleeping_ = false;
    bool sleepRequested_ = false;
    bool wakeRequested_ = false;
    bool stateDirty_ = true;
    bool inWorld_ = false;
};

}  // namespace platform
