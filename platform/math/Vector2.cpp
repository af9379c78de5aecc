/*
 * Holds the planar operations too long for the header: stepping, angles, reflection, length limits
 * and damping. MoveTowards and ClampMagnitude compare squared lengths and take a root only when
 * they have to rescale. SmoothDamp runs the 3D version through the implicit conversions.
 */
#include "platform/math/Vector2.h"

namespace platform {

Vector2 Vector2::MoveTowards(const Vector2& current, const Vector2& target, float maxDistanceDelta) {
    Vector2 toTarget = target - current;
    float sqrDistance = toTarget.SqrMagnitude();
    // Arriving returns target exactly and avoids dividing by zero. A negative step skips the
    // second test and moves away from target.
    if (sqrDistance == 0.0f ||
        (maxDistanceDelta >= 0.0f && sqrDistance <= maxDistanceDelta * maxDistanceDelta))
        return target;
    return current + toTarget / std::sqrt(sqrDistance) * maxDistanceDelta;
}

float Vector2::Angle(const Vector2& from, const Vector2& to) {
    float denominator = std::sqrt(from.SqrMagnitude() * to.SqrMagnitude());
    if (denominator < 1e-15f) return 0.0f;
    float cosine = Mathf::Clamp(Dot(from, to) / denominator, -1.0f, 1.0f);
    return std::acos(cosine) * Mathf::Rad2Deg;
}

float Vector2::SignedAngle(const Vector2& from, const Vector2& to) {
    // The 2D cross product gives the side: from (1, 0) to (0, 1) it is 1, hence +90.
    return Angle(from, to) * Mathf::Sign(from.x * to.y - from.y * to.x);
}

Vector2 Vector2::Reflect(const Vector2& inDirection, const Vector2& inNormal) {
    return -2.0f * Dot(inNormal, inDirection) * inNormal + inDirection;
}

Vector2 Vector2::ClampMagnitude(const Vector2& vector, float maxLength) {
    if (vector.SqrMagnitude() > maxLength * maxLength) return vector.Normalized() * maxLength;
    return vector;
}

Vector2 Vector2::SmoothDamp(const Vector2& current, const Vector2& target, Vector2& velocity,
                            float smoothTime, float maxSpeed, float deltaTime) {
    // Planar case of the spring in Vector3::SmoothDamp.
    Vector3 velocity3 = velocity;
    Vector3 output = Vector3::SmoothDamp(current, target, velocity3, smoothTime, maxSpeed, deltaTime);
    velocity = velocity3;
    return output;
}

}  // namespace platform
