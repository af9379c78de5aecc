/*
 * Keeps a body's settings, motion and pending forces, and marks them dirty for the physics world
 * to take up at the next step. Most setters only raise stateDirty_; a new mass or kinematic state
 * also reports the node, so that its Bullet object is rebuilt. OnEnable joins the world and Leave
 * ends that membership, with inWorld_ recording which side the body is on.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/physics/PhysicsWorld.h"

#include <algorithm>

namespace platform {

Rigidbody::~Rigidbody() {
    Leave();
}

void Rigidbody::SetVelocity(const Vector3& velocity) {
    velocity_ = velocity;
    wakeRequested_ = true;
    Touch();
}

void Rigidbody::SetAngularVelocity(const Vector3& angularVelocity) {
    angularVelocity_ = angularVelocity;
    wakeRequested_ = true;
    Touch();
}

void Rigidbody::SetUseGravity(bool useGravity) {
    useGravity_ = useGravity;
    wakeRequested_ = true;
    Touch();
}

void Rigidbody::SetIsKinematic(bool isKinematic) {
    // Setting the same value again must not cost a rebuild.
    if (isKinematic_ == isKinematic) return;
    isKinematic_ = isKinematic;
    Rebuild();
}

void Rigidbody::SetConstraints(RigidbodyConstraints constraints) {
    constraints_ = constraints;
    Touch();
}

void Rigidbody::SetMass(float mass) {
    // The floor keeps the division in AddForce finite: an Impulse of 10 on mass 2 adds 5 to the
    // velocity.
    mass_ = std::max(mass, 1e-7f);
    Rebuild();
}

void Rigidbody::SetDrag(float drag) {
    drag_ = std::max(drag, 0.0f);
    Touch();
}

void Rigidbody::SetAngularDrag(float angularDrag) {
    angularDrag_ = std::max(angularDrag, 0.0f);
    Touch();
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    if (isKinematic_) return;
    switch (mode) {
        case ForceMode::Force:
            pendingForce_ = pendingForce_ + force;
            break;
        case ForceMode::Acceleration:
            // Scaled to a force so both modes share one sum: 3 on mass 2 adds 6.
            pendingForce_ = pendingForce_ + force * mass_;
            break;
        case ForceMode::Impulse:
            velocity_ = velocity_ + force * (1.0f / mass_);
            break;
        case ForceMode::VelocityChange:
            velocity_ = velocity_ + force;
            break;
    }
    wakeRequested_ = true;
    Touch();
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    if (isKinematic_) return;
    // The inertia tensor lives in the world, so the mass-free modes act like their mass-aware twins.
    if (mode == ForceMode::Force || mode == ForceMode::Acceleration)
        pendingTorque_ = pendingTorque_ + torque;
    else
        pendingTorqueImpulse_ = pendingTorqueImpulse_ + torque;
    wakeRequested_ = true;
    Touch();
}

void Rigidbody::Sleep() {
    sleepRequested_ = true;
    // Sleep and WakeUp each cancel the other's request, so the later call wins.
    wakeRequested_ = false;
    sleeping_ = true;
    Touch();
}

void Rigidbody::WakeUp() {
    wakeRequested_ = true;
    sleepRequested_ = false;
    sleeping_ = false;
    Touch();
}

void Rigidbody::OnEnable() {
    inWorld_ = true;
    stateDirty_ = true;
    PhysicsWorld::Get().BodyChanged(GetNode());
}

void Rigidbody::OnDisable() {
    Leave();
}
void Rigidbody::OnDestroy() {
    Leave();
}

void Rigidbody::Rebuild() {
    stateDirty_ = true;
    if (inWorld_) PhysicsWorld::Get().NodeChanged(GetNode());
}

void Rigidbody::Leave() {
    // Disabling, destroying and the destructor can all arrive here in turn; only the first after a
    // join reports.
    if (!inWorld_) return;
    inWorld_ = false;
    PhysicsWorld::Get().BodyChanged(GetNode());
}

}  // namespace platform
