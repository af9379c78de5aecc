/*
 * Carries the longer operations on world vectors: stepping, angles, projection, length limits and
 * a damped spring. SignedAngle builds on Angle, ProjectOnPlane on Project, and SmoothDamp on
 * ClampMagnitude. SmoothDamp alone writes to an argument, the caller's velocity.
 */
#include "platform/math/Vector3.h"

namespace platform {

Vector3 Vector3::MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta) {
    Vector3 toTarget = target - current;
    float sqrDistance = toTarget.SqrMagnitude();
    if (sqrDistance == 0.0f ||
        (maxDistanceDelta >= 0.0f && sqrDistance <= maxDistanceDelta * maxDistanceDelta))
        return target;
    return current + toTarget / std::sqrt(sqrDistance) * maxDistanceDelta;
}

float Vector3::Angle(const Vector3& from, const Vector3& to) {
    // Below this the directions carry no information.
    float denominator = std::sqrt(from.SqrMagnitude() * to.SqrMagnitude());
    if (denominator < 1e-15f) return 0.0f;
    float cosine = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
    return std::acos(cosine) * Mathf::Rad2Deg;
}

float Vector3::SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
    // The cross product's side along axis sets the sign: from +z to +x about +y it points along
    // +y, giving +90.
    return Angle(from, to) * Mathf::Sign(Dot(axis, Cross(from, to)));
}

Vector3 Vector3::Project(const Vector3& vector, const Vector3& onNormal) {
    float sqrMagnitude = onNormal.SqrMagnitude();
    if (sqrMagnitude < Mathf::Epsilon) return Zero();
    // Dividing by the squared length lets onNormal have any length.
    return onNormal * (Dot(vector, onNormal) / sqrMagnitude);
}

Vector3 Vector3::ProjectOnPlane(const Vector3& vector, const Vector3& planeNormal) {
    return vector - Project(vector, planeNormal);
}

Vector3 Vector3::ClampMagnitude(const Vector3& vector, float maxLength) {
    if (vector.SqrMagnitude() > maxLength * maxLength) return vector.Normalized() * maxLength;
    return vector;
}

Vector3 Vector3::SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity,
                            float smoothTime, float maxSpeed, float deltaTime) {
    // The same spring as Mathf::SmoothDamp, with the speed limit on the whole vector.
    smoothTime = Mathf::Max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    // Approximates exp(-x) and stays within 0..1 for x >= 0, so a long frame cannot blow the
    // spring up. At x = 1 it gives 0.368.
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    Vector3 change = ClampMagnitude(current - target, maxSpeed * smoothTime);
    // Limiting the distance limits the speed: the spring pulls towards a point at most maxSpeed *
    // smoothTime away.
    Vector3 clampedTarget = current - change;
    Vector3 temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    Vector3 output = clampedTarget + (change + temp) * decay;
    // Positive once output has passed the real target; snapping there and clearing the velocity
    // prevents a swing back.
    if (Dot(target - current, output - target) > 0.0f) {
        output = target;
        velocity = Zero();
    }
    return output;
}

}  // namespace platform
