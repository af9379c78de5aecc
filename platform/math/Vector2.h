/*
 * Implements a two-float value type whose small operations are inline, with the longer ones in
 * Vector2.cpp. Vector3.h knows this type only by a forward declaration, so the conversion from
 * Vector3 is defined here, after the struct is complete, and code using that conversion needs this
 * header. Vector2 has its own arithmetic operators after the struct, which keep planar expressions
 * from being converted to Vector3.
 */
#pragma once
// A point or direction on a plane (screen, UI, the ground seen from above). Converts implicitly to and
// from Vector3 by dropping or zeroing z. Equality is approximate (closer than 1e-5).
#include <cassert>
#include <cmath>

#include "platform/math/Mathf.h"
#include "platform/math/Vector3.h"

namespace platform {

struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    static constexpr Vector2 Zero() { return {0.0f, 0.0f}; }
    static constexpr Vector2 One() { return {1.0f, 1.0f}; }
    static constexpr Vector2 Up() { return {0.0f, 1.0f}; }
    static constexpr Vector2 Down() { return {0.0f, -1.0f}; }
    static constexpr Vector2 Left() { return {-1.0f, 0.0f}; }
    static constexpr Vector2 Right() { return {1.0f, 0.0f}; }

    /// z becomes 0.
    constexpr operator Vector3() const { return {x, y, 0.0f}; }

    // The assert vanishes under NDEBUG, after which an index other than 0 reaches y.
    constexpr float& operator[](int index) {
        assert(index >= 0 && index < 2);
        return index == 0 ? x : y;
    }
    constexpr float operator[](int index) const {
        assert(index >= 0 && index < 2);
        return index == 0 ? x : y;
    }

    // Enough for comparing lengths without a root, provided the limit is squared too: 25 for a
    // length of 5.
    constexpr float SqrMagnitude() const { return x * x + y * y; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    /// Unit vector of the same direction; Zero() when the length is 1e-5 or less.
    Vector2 Normalized() const {
        float magnitude = Magnitude();
        // Checking before the divide keeps a zero vector from turning into NaN. A NaN length fails
        // the comparison as well and gives Zero().
        if (magnitude > 1e-5f) return {x / magnitude, y / magnitude};
        return Zero();
    }
    void Normalize() { *this = Normalized(); }

    static constexpr float Dot(const Vector2& a, const Vector2& b) { return a.x * b.x + a.y * b.y; }
    static float Distance(const Vector2& a, const Vector2& b) {
        // Written out by component because Vector2's own operator- is declared only after the
        // struct; a - b here would convert both to Vector3.
        return Vector2{a.x - b.x, a.y - b.y}.Magnitude();
    }
    static constexpr Vector2 Scale(const Vector2& a, const Vector2& b) { return {a.x * b.x, a.y * b.y}; }
    // Works on each component separately, so the result may be neither input: (1, 4) and (3, 2)
    // give (1, 2).
    static constexpr Vector2 Min(const Vector2& a, const Vector2& b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y)};
    }
    static constexpr Vector2 Max(const Vector2& a, const Vector2& b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y)};
    }
    // A t outside 0..1 extrapolates: from 0 to 10, t = 1.5 gives 15. At t = 1 rounding may leave
    // the result a hair off b.
    static constexpr Vector2 LerpUnclamped(const Vector2& a, const Vector2& b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    static constexpr Vector2 Lerp(const Vector2& a, const Vector2& b, float t) {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    /// Rotated a quarter turn anticlockwise.
    static constexpr Vector2 Perpendicular(const Vector2& direction) { return {-direction.y, direction.x}; }

    static Vector2 MoveTowards(const Vector2& current, const Vector2& target, float maxDistanceDelta);
    /// Unsigned angle in degrees, 0..180; 0 when either vector is (near) zero.
    static float Angle(const Vector2& from, const Vector2& to);
    /// Angle in degrees, positive when the turn from `from` to `to` is anticlockwise.
    static float SignedAngle(const Vector2& from, const Vector2& to);
    // inNormal must have unit length: (1, -1) reflected off (0, 1) becomes (1, 1).
    static Vector2 Reflect(const Vector2& inDirection, const Vector2& inNormal);
    static Vector2 ClampMagnitude(const Vector2& vector, float maxLength);
    // The caller keeps `velocity` between calls, one variable per damped value. The default
    // deltaTime is evaluated afresh at each call.
    static Vector2 SmoothDamp(const Vector2& current, const Vector2& target, Vector2& velocity,
                              float smoothTime, float maxSpeed = Mathf::Infinity,
                              float deltaTime = Time::DeltaTime());

    constexpr Vector2& operator+=(const Vector2& other) {
        x += other.x;
        y += other.y;
        return *this;
    }
    constexpr Vector2& operator-=(const Vector2& other) {
        x -= other.x;
        y -= other.y;
        return *this;
    }
    constexpr Vector2& operator*=(float scale) {
        x *= scale;
        y *= scale;
        return *this;
    }
    // A zero divisor is not checked and gives infinities or NaN.
    constexpr Vector2& operator/=(float divisor) {
        x /= divisor;
        y /= divisor;
        return *this;
    }
};

constexpr Vector3::operator Vector2() const {
    return {x, y};
}

constexpr Vector2 operator+(const Vector2& a, const Vector2& b) {
    return {a.x + b.x, a.y + b.y};
}
constexpr Vector2 operator-(const Vector2& a, const Vector2& b) {
    return {a.x - b.x, a.y - b.y};
}
constexpr Vector2 operator-(const Vector2& a) {
    return {-a.x, -a.y};
}
constexpr Vector2 operator*(const Vector2& a, float d) {
    return {a.x * d, a.y * d};
}
constexpr Vector2 operator*(float d, const Vector2& a) {
    return {a.x * d, a.y * d};
}
constexpr Vector2 operator/(const Vector2& a, float d) {
    return {a.x / d, a.y / d};
}
constexpr bool operator==(const Vector2& a, const Vector2& b) {
    // Compares the squared distance with 1e-5 squared, so no root is needed. The relation is not
    // transitive: x values of 0, 0.000008 and 0.000016 match their neighbours, but the ends
    // differ.
    return (a - b).SqrMagnitude() < 9.99999944e-11f;
}
constexpr bool operator!=(const Vector2& a, const Vector2& b) {
    return !(a == b);
}

}  // namespace platform
