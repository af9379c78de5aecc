#pragma once
// A rotation as a unit quaternion, written x, y, z, w. Rotations are left-handed (a positive angle
// turns clockwise when looking along the axis), so Euler(0, 90, 0) turns +z (forward) to +x (right).
// Euler angles are degrees applied z first, then x, then y.
#include "platform/math/Vector3.h"

namespace platform {

struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    static constexpr Quaternion Identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }

    /// Rotation by z degrees about z, then x about x, then y about y.
    static Quaternion Euler(float x, float y, float z);
    static Quaternion Euler(const Vector3& euler) { return Euler(euler.x, euler.y, euler.z); }
    /// The angles Euler() takes back to this rotation, each in [0, 360). At x = ±90 only y - z (or
    /// y + z) is defined; z is then 0.
    Vector3 EulerAngles() const;

    /// Rotation by `angle` degrees about `axis` (any length); identity for a zero axis.
    static Quaternion AngleAxis(float angle, const Vector3& axis);
    /// The rotation's angle in degrees (0..360) and unit axis.
    void ToAngleAxis(float& angle, Vector3& axis) const;
    /// Rotation whose +z points along `forward` and whose +y lies in the plane of forward and `up`.
    /// Identity for a zero forward; when up is parallel to forward, the shortest turn from +z.
    static Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3::Up());
    /// Shortest rotation taking direction `from` to direction `to`.
    static Quaternion FromToRotation(const Vector3& from, const Vector3& to);
    static Quaternion Inverse(const Quaternion& rotation);

    static constexpr float Dot(const Quaternion& a, const Quaternion& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    /// Angle in degrees (0..180) of the rotation taking a to b.
    static float Angle(const Quaternion& a, const Quaternion& b);

    /// Spherical interpolation the short way; t clamped to 0..1.
    static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    /// Normalised linear interpolation the short way; t clamped to 0..1.
    static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion LerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    /// Turns from towards to by at most maxDegreesDelta degrees without overshooting.
    static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta);

    /// Unit length; identity when the length is (near) zero.
    Quaternion Normalized() const;
    void Normalize() { *this = Normalized(); }
};

/// Rotation b followed by rotation a.
Quaternion operator*(const Quaternion& a, const Quaternion& b);
/// `point` rotated by `rotation`.
Vector3 operator*(const Quaternion& rotation, const Vector3& point);
/// Equal when both describe (nearly) the same orientation with the same sign.
inline bool operator==(const Quaternion& a, const Quaternion& b) {
    return Quaternion::Dot(a, b) > 1.0f - 1e-6f;
}
inline bool operator!=(const Quaternion& a, const Quaternion& b) {
    return !(a == b);
}

}  // namespace platform
