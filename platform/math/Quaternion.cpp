/*
 * Builds, combines, interpolates and decomposes rotations, with glm doing most of the quaternion
 * algebra behind small converters. Factories given a direction or axis too short to use return the
 * identity instead of letting NaN spread. Slerp and Lerp clamp t and pass it to their unclamped
 * versions, while RotateTowards turns an angle limit into a t for SlerpUnclamped. EulerAngles
 * reverses the exact order of turns used by Euler, so the two must change together.
 */
#include "platform/math/Quaternion.h"

#include <algorithm>
#include <cmath>

#define GLM_ENABLE_EXPERIMENTAL  // glm::rotation lives in gtx
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>

namespace platform {
namespace {

// glm keeps w first; these two are the only places the orders meet.
glm::quat ToGlm(const Quaternion& q) {
    return glm::quat(q.w, q.x, q.y, q.z);
}
Quaternion FromGlm(const glm::quat& q) {
    return {q.x, q.y, q.z, q.w};
}
glm::vec3 ToGlm(const Vector3& v) {
    return {v.x, v.y, v.z};
}

// Maps an angle in degrees to [0, 360), also for tiny negatives that would round up to 360.
float WrapDegrees(double degrees) {
    // fmod keeps the sign of its input: -450 gives -90, which becomes 270, while 725 gives 5.
    double wrapped = std::fmod(degrees, 360.0);
    if (wrapped < 0.0) wrapped += 360.0;
    float result = static_cast<float>(wrapped);
    return result >= 360.0f ? 0.0f : result;
}

}  // namespace

Quaternion Quaternion::Euler(float x, float y, float z) {
    glm::quat qx = glm::angleAxis(glm::radians(x), glm::vec3(1.0f, 0.0f, 0.0f));
    glm::quat qy = glm::angleAxis(glm::radians(y), glm::vec3(0.0f, 1.0f, 0.0f));
    glm::quat qz = glm::angleAxis(glm::radians(z), glm::vec3(0.0f, 0.0f, 1.0f));
    // The rightmost factor acts first, so this is z, then x, then y.
    return FromGlm(qy * qx * qz);
}

Vector3 Quaternion::EulerAngles() const {
    // Decomposes R = Ry * Rx * Rz, in double so that angles near the poles keep their precision.
    double length = std::sqrt(double(x) * x + double(y) * y + double(z) * z + double(w) * w);
    if (length == 0.0) return Vector3::Zero();
    double qx = x / length, qy = y / length, qz = z / length, qw = w / length;
    // Elements of the rotation matrix, named by row and column. In Ry * Rx * Rz, m02 and m22 are
    // cosX times sinY and cosY, and m10 and m11 are cosX times sinZ and cosZ, so atan2 cancels the
    // shared cosX.
    double m01 = 2.0 * (qx * qy - qw * qz);
    double m00 = 1.0 - 2.0 * (qy * qy + qz * qz);
    double m02 = 2.0 * (qx * qz + qw * qy);
    double m22 = 1.0 - 2.0 * (qx * qx + qy * qy);
    double m10 = 2.0 * (qx * qy + qw * qz);
    double m11 = 1.0 - 2.0 * (qx * qx + qz * qz);
    // This is -m12. Rounding can push it just past 1, where asin would return NaN.
    double sinX = std::clamp(-2.0 * (qy * qz - qw * qx), -1.0, 1.0);
    constexpr double kRad2Deg = 180.0 / 3.14159265358979323846;
    // A float quaternion at exactly ±90 still leaves |sinX| a few 1e-7 below 1; there y and z mix.
    constexpr double kPole = 1.0 - 5e-7;
    // Here m01 and m00 reduce to sin(y - z) and cos(y - z), so the whole turn is reported as y:
    // Euler(90, 50, 20) reads back as (90, 30, 0).
    if (sinX > kPole) return {90.0f, WrapDegrees(std::atan2(m01, m00) * kRad2Deg), 0.0f};
    // At -90 the pair is -sin(y + z) and cos(y + z), hence the negated m01.
    if (sinX < -kPole) return {270.0f, WrapDegrees(std::atan2(-m01, m00) * kRad2Deg), 0.0f};
    // asin only yields -90..90, so other x values come back as an equivalent triple: Euler(100, 0,
    // 0) reads as (80, 180, 180).
    return {WrapDegrees(std::asin(sinX) * kRad2Deg), WrapDegrees(std::atan2(m02, m22) * kRad2Deg),
            WrapDegrees(std::atan2(m10, m11) * kRad2Deg)};
}

Quaternion Quaternion::AngleAxis(float angle, const Vector3& axis) {
    Vector3 unitAxis = axis.Normalized();
    if (unitAxis == Vector3::Zero()) return Identity();
    return FromGlm(glm::angleAxis(glm::radians(angle), ToGlm(unitAxis)));
}

void Quaternion::ToAngleAxis(float& angle, Vector3& axis) const {
    glm::quat q = glm::normalize(ToGlm(*this));
    // w is the cosine of half the angle, and its sign is kept: w = -0.5 gives 240 degrees, not
    // 120.
    angle = glm::degrees(2.0f * std::acos(std::clamp(q.w, -1.0f, 1.0f)));
    float sinHalf = std::sqrt(std::max(0.0f, 1.0f - q.w * q.w));
    // Near 0 or 360 degrees the vector part vanishes and no axis is defined, so +x is reported
    // instead of dividing by almost zero.
    axis = sinHalf > 1e-6f ? Vector3{q.x / sinHalf, q.y / sinHalf, q.z / sinHalf} : Vector3::Right();
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& up) {
    Vector3 f = forward.Normalized();
    if (f == Vector3::Zero()) return Identity();
    Vector3 right = Vector3::Cross(up, f).Normalized();
    // A zero cross product means up is parallel to forward or is itself zero, which leaves the
    // roll undefined.
    if (right == Vector3::Zero()) return FromToRotation(Vector3::Forward(), f);
    Vector3 realUp = Vector3::Cross(f, right);
    // mat3 takes columns, so the x, y and z axes map to right, realUp and f in that order.
    glm::mat3 basis(ToGlm(right), ToGlm(realUp), ToGlm(f));
    return FromGlm(glm::normalize(glm::quat_cast(basis)));
}

Quaternion Quaternion::FromToRotation(const Vector3& from, const Vector3& to) {
    Vector3 a = from.Normalized();
    Vector3 b = to.Normalized();
    if (a == Vector3::Zero() || b == Vector3::Zero()) return Identity();
    // glm::rotation needs unit vectors. Opposite directions have no unique shortest turn, and glm
    // then picks a perpendicular axis.
    return FromGlm(glm::normalize(glm::rotation(ToGlm(a), ToGlm(b))));
}

Quaternion Quaternion::Inverse(const Quaternion& rotation) {
    return FromGlm(glm::inverse(ToGlm(rotation)));
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
    float dot = std::min(std::fabs(Dot(a, b)), 1.0f);
    // The cut-off is about 0.16 degrees; closer rotations count as equal, and RotateTowards relies
    // on getting exactly 0 for them.
    return dot > 1.0f - 1e-6f ? 0.0f : std::acos(dot) * 2.0f * Mathf::Rad2Deg;
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return SlerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    // glm's slerp takes the short way and falls back to a lerp for nearly equal rotations.
    return FromGlm(glm::normalize(glm::slerp(ToGlm(a), ToGlm(b), t)));
}

Quaternion Quaternion::Lerp(const Quaternion& a, const Quaternion& b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Quaternion Quaternion::LerpUnclamped(const Quaternion& a, const Quaternion& b, float t) {
    // q and -q are the same rotation; flipping b keeps the blend on the short arc.
    float sign = Dot(a, b) < 0.0f ? -1.0f : 1.0f;
    float s = 1.0f - t;
    Quaternion blend{s * a.x + sign * t * b.x, s * a.y + sign * t * b.y, s * a.z + sign * t * b.z,
                     s * a.w + sign * t * b.w};
    // The blend of two unit quaternions is shorter than unit: halfway through a 90 degree turn its
    // length is about 0.92.
    return blend.Normalized();
}

Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegreesDelta) {
    float angle = Angle(from, to);
    if (angle == 0.0f) return to;
    // With 90 degrees to go and a limit of 30, t is 1/3. A negative limit gives a negative t and
    // turns away from the target.
    return SlerpUnclamped(from, to, std::min(1.0f, maxDegreesDelta / angle));
}

Quaternion Quaternion::Normalized() const {
    float length = std::sqrt(Dot(*this, *this));
    if (length < Mathf::Epsilon) return Identity();
    return {x / length, y / length, z / length, w / length};
}

Quaternion operator*(const Quaternion& a, const Quaternion& b) {
    return FromGlm(ToGlm(a) * ToGlm(b));
}

Vector3 operator*(const Quaternion& rotation, const Vector3& point) {
    glm::vec3 rotated = ToGlm(rotation) * ToGlm(point);
    return {rotated.x, rotated.y, rotated.z};
}

}  // namespace platform
