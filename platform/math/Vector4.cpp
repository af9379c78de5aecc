/*
 * Vector operations that guard a division against a zero length.
 */
#include "platform/math/Vector4.h"

namespace platform {

Vector4 Vector4::MoveTowards(const Vector4& current, const Vector4& target, float maxDistanceDelta) {
    Vector4 toTarget = target - current;
    float sqrDistance = toTarget.SqrMagnitude();
    // Equal points return here, so the division below never meets zero; a negative
    // maxDistanceDelta skips the second test and moves away from target.
    if (sqrDistance == 0.0f ||
        (maxDistanceDelta >= 0.0f && sqrDistance <= maxDistanceDelta * maxDistanceDelta))
        return target;
    return current + toTarget / std::sqrt(sqrDistance) * maxDistanceDelta;
}

Vector4 Vector4::Project(const Vector4& vector, const Vector4& onNormal) {
    float sqrMagnitude = onNormal.SqrMagnitude();
    if (sqrMagnitude < Mathf::Epsilon) return Zero();
    return onNormal * (Dot(vector, onNormal) / sqrMagnitude);
}

}  // namespace platform
