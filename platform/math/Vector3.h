/*
 * Supplies the three-float value type that the 2D vector, quaternion and matrix code builds on,
 * with small operations inline and the longer ones in Vector3.cpp. Arithmetic returns new values;
 * an existing vector changes only through its fields, the writable index, Normalize or the
 * compound operators. The conversion to Vector2 is only declared here and needs Vector2.h to be
 * used. The free operators follow the struct, and Reflect is defined after them because it uses
 * them.
 */
#pragma once
// A point or direction in the world: left-handed, y up, +z forward along the track. Equality is
// approximate (closer than 1e-5), as game code compares positions that went through arithmetic.
#include <cassert>
#include <cmath>

#include "platform/math/Mathf.h"

namespace platform {

// A declaration is enough for the conversion operator below. Including Vector2.h instead would
// make the two headers include each other.
struct Vector2;

// An aggregate without constructors, so {x, y, z} initialises it in field order and a
// default-constructed value is the origin.
struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    static constexpr Vector3 Zero() { return {0.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 One() { return {1.0f, 1.0f, 1.0f}; }
    static constexpr Vector3 Up() { return {0.0f, 1.0f, 0.0f}; }
    static constexpr Vector3 Down() { return {0.0f, -1.0f, 0.0f}; }
    static constexpr Vector3 Left() { return {-1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 Right() { return {1.0f, 0.0f, 0.0f}; }
    static constexpr Vector3 Forward() { return {0.0f, 0.0f, 1.0f}; }
    static constexpr Vector3 Back() { return {0.0f, 0.0f, -1.0f}; }
    // A starting value for a running Min over points. Test its components rather than using ==:
    // infinity minus infinity is NaN, so it does not even equal itself.
    static constexpr Vector3 PositiveInfinity() {
        return {Mathf::Infinity, Mathf::Infinity, Mathf::Infinity};
    }
    // The matching start for a running Max, with the same limit on ==.
    static constexpr Vector3 NegativeInfinity() {
        return {Mathf::NegativeInfinity, Mathf::NegativeInfinity, Mathf::NegativeInfinity};
    }

    /// Drops z (defined in Vector2.h).
    constexpr operator Vector2() const;

    // Returns a reference into the vector, so v[1] = 5 sets y. Without asserts, an index other
    // than 0 or 1 reaches z.
    constexpr float& operator[](int index) {
        assert(index >= 0 && index < 3);
        return index == 0 ? x : (index == 1 ? y : z);
    }
    constexpr float operator[](int index) const {
        assert(index >= 0 && index < 3);
        return index == 0 ? x : (index == 1 ? y : z);
    }

    // Overflows to infinity for lengths above roughly 1.8e19, and Magnitude() with it.
    constexpr float SqrMagnitude() const { return x * x + y * y + z * z; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    /// Unit vector of the same direction; Zero() when the length is 1e-5 or less.
    Vector3 Normalized() const {
        float magnitude = Magnitude();
        // Checked before dividing, so a zero vector gives Zero() and callers can detect a missing
        // direction by comparing with it, as Quaternion::LookRotation does.
        if (magnitude > 1e-5f) return {x / magnitude, y / magnitude, z / magnitude};
        return Zero();
    }
    void Normalize() { *this = Normalized(); }

    // For unit vectors this is the cosine of the angle between them: 1 when aligned, 0 at right
    // angles, -1 when opposite.
    static constexpr float Dot(const Vector3& a, const Vector3& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z;
    }
    // Order matters, since swapping the arguments negates the result. Cross(Up(), Forward()) is
    // Right(), and parallel or zero inputs give Zero().
    static constexpr Vector3 Cross(const Vector3& a, const Vector3& b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float Distance(const Vector3& a, const Vector3& b) {
        // Subtracts by component because operator- is declared only after the struct.
        return Vector3{a.x - b.x, a.y - b.y, a.z - b.z}.Magnitude();
    }
    static constexpr Vector3 Scale(const Vector3& a, const Vector3& b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z};
    }
    // Taken per component, so Min and Max over a set of points give the corners of their
    // axis-aligned bounding box, which need not be points of the set.
    static constexpr Vector3 Min(const Vector3& a, const Vector3& b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z)};
    }
    static constexpr Vector3 Max(const Vector3& a, const Vector3& b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z)};
    }
    // Not limited to the segment: t = -1 gives the point as far before a as b lies beyond it.
    static constexpr Vector3 LerpUnclamped(const Vector3& a, const Vector3& b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    }
    // With t clamped, a value below 0 gives a, and one above 1 gives the same result as 1.
    static constexpr Vector3 Lerp(const Vector3& a, const Vector3& b, float t) {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }

    /// Steps towards target by at most maxDistanceDelta without overshooting.
    static Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta);
    /// Unsigned angle in degrees, 0..180; 0 when either vector is (near) zero.
    static float Angle(const Vector3& from, const Vector3& to);
    /// Angle in degrees, negative when the turn from `from` to `to` is anticlockwise about `axis`.
    static float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis);
    /// Zero() when onNormal is (near) zero.
    static Vector3 Project(const Vector3& vector, const Vector3& onNormal);
    // Removes the part along planeNormal, which may have any length: (3, 4, 0) with normal (0, 2,
    // 0) gives (3, 0, 0). A near-zero normal leaves the vector unchanged.
    static Vector3 ProjectOnPlane(const Vector3& vector, const Vector3& planeNormal);
    static constexpr Vector3 Reflect(const Vector3& inDirection, const Vector3& inNormal);
    // Keeps the direction and shortens only vectors longer than maxLength; others come back
    // unchanged.
    static Vector3 ClampMagnitude(const Vector3& vector, float maxLength);
    /// Critically damped spring towards target; `velocity` carries the state between calls.
    static Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity,
                              float smoothTime, float maxSpeed = Mathf::Infinity,
                              float deltaTime = Time::DeltaTime());

    constexpr Vector3& operator+=(const Vector3& other) {
        x += other.x;
        y += other.y;
        z += other.z;
        return *this;
    }
    constexpr Vector3& operator-=(const Vector3& other) {
        x -= other.x;
        y -= other.y;
        z -= other.z;
        return *this;
    }
    constexpr Vector3& operator*=(float scale) {
        x *= scale;
        y *= scale;
        z *= scale;
        return *this;
    }
    // Dividing by zero is not caught here; it leaves infinities, or NaN for components that were
    // 0.
    constexpr Vector3& operator/=(float divisor) {
        x /= divisor;
        y /= divisor;
        z /= divisor;
        return *this;
    }
};

constexpr Vector3 operator+(const Vector3& a, const Vector3& b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z};
}
constexpr Vector3 operator-(const Vector3& a, const Vector3& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}
constexpr Vector3 operator-(const Vector3& a) {
    return {-a.x, -a.y, -a.z};
}
constexpr Vector3 operator*(const Vector3& a, float d) {
    return {a.x * d, a.y * d, a.z * d};
}
constexpr Vector3 operator*(float d, const Vector3& a) {
    return {a.x * d, a.y * d, a.z * d};
}
constexpr Vector3 operator/(const Vector3& a, float d) {
    return {a.x / d, a.y / d, a.z / d};
}
constexpr bool operator==(const Vector3& a, const Vector3& b) {
    // Squares the tolerance instead of taking a root. A NaN component makes the comparison false,
    // so such a vector is unequal to everything, itself included.
    return (a - b).SqrMagnitude() < 9.99999944e-11f;
}
constexpr bool operator!=(const Vector3& a, const Vector3& b) {
    return !(a == b);
}

constexpr Vector3 Vector3::Reflect(const Vector3& inDirection, const Vector3& inNormal) {
    // Takes away the component along the normal twice: once to flatten the direction, once to turn
    // it back. With normal (0, 1, 0), (1, -2, 0) becomes (1, 2, 0); a normal that is not unit
    // length distorts the result.
    return -2.0f * Dot(inNormal, inDirection) * inNormal + inDirection;
}

}  // namespace platform
