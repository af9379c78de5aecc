/*
 * Keeps four floats as a plain aggregate and computes component by component, w included, so
 * lengths, distances and dot products are four-dimensional. The members build on one another:
 * Normalized and Distance rest on Magnitude, that on SqrMagnitude, and Lerp clamps before it calls
 * LerpUnclamped. The free operators return new values and leave their operands alone.
 */
#pragma once
// Four floats: homogeneous points, shader parameters, matrix rows and columns. Converts implicitly to
// Vector3 and Vector2 by dropping components. Equality is approximate (closer than 1e-5).
#include <cassert>
#include <cmath>

#include "platform/math/Mathf.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

namespace platform {

struct Vector4 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    static constexpr Vector4 Zero() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
    static constexpr Vector4 One() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    // With the default w of 0 a matrix's translation does not move the result, as suits a
    // direction; pass 1 for a point.
    static constexpr Vector4 FromVector3(const Vector3& v, float w = 0.0f) { return {v.x, v.y, v.z, w}; }

    // Drops w without dividing by it, so a projected point needs its division by w first.
    constexpr operator Vector3() const { return {x, y, z}; }
    constexpr operator Vector2() const { return {x, y}; }

    constexpr float& operator[](int index) {
        assert(index >= 0 && index < 4);
        return index == 0 ? x : (index == 1 ? y : (index == 2 ? z : w));
    }
    constexpr float operator[](int index) const {
        assert(index >= 0 && index < 4);
        return index == 0 ? x : (index == 1 ? y : (index == 2 ? z : w));
    }

    constexpr float SqrMagnitude() const { return x * x + y * y + z * z + w * w; }
    float Magnitude() const { return std::sqrt(SqrMagnitude()); }
    /// Unit vector of the same direction; Zero() when the length is 1e-5 or less.
    Vector4 Normalized() const {
        float magnitude = Magnitude();
        if (magnitude > 1e-5f) return {x / magnitude, y / magnitude, z / magnitude, w / magnitude};
        return Zero();
    }
    // A vector too short to normalise becomes Zero(), losing its components.
    void Normalize() { *this = Normalized(); }

    static constexpr float Dot(const Vector4& a, const Vector4& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    static float Distance(const Vector4& a, const Vector4& b) {
        return Vector4{a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w}.Magnitude();
    }
    static constexpr Vector4 Scale(const Vector4& a, const Vector4& b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w};
    }
    static constexpr Vector4 Min(const Vector4& a, const Vector4& b) {
        return {Mathf::Min(a.x, b.x), Mathf::Min(a.y, b.y), Mathf::Min(a.z, b.z), Mathf::Min(a.w, b.w)};
    }
    static constexpr Vector4 Max(const Vector4& a, const Vector4& b) {
        return {Mathf::Max(a.x, b.x), Mathf::Max(a.y, b.y), Mathf::Max(a.z, b.z), Mathf::Max(a.w, b.w)};
    }
    // A t outside 0..1 extrapolates: from 2 to 6 with t = 1.5 gives 2 + 4 * 1.5 = 8.
    static constexpr Vector4 LerpUnclamped(const Vector4& a, const Vector4& b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
    }
    static constexpr Vector4 Lerp(const Vector4& a, const Vector4& b, float t) {
        return LerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    static Vector4 MoveTowards(const Vector4& current, const Vector4& target, float maxDistanceDelta);
    /// Zero() when onNormal is (near) zero.
    static Vector4 Project(const Vector4& vector, const Vector4& onNormal);
};

constexpr Vector4 operator+(const Vector4& a, const Vector4& b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
}
constexpr Vector4 operator-(const Vector4& a, const Vector4& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w};
}
constexpr Vector4 operator-(const Vector4& a) {
    return {-a.x, -a.y, -a.z, -a.w};
}
constexpr Vector4 operator*(const Vector4& a, float d) {
    return {a.x * d, a.y * d, a.z * d, a.w * d};
}
constexpr Vector4 operator*(float d, const Vector4& a) {
    return {a.x * d, a.y * d, a.z * d, a.w * d};
}
constexpr Vector4 operator/(const Vector4& a, float d) {
    return {a.x / d, a.y / d, a.z / d, a.w / d};
}
// Compares the squared distance with the square of 1e-5, which saves the root. The differences add
// up: 8e-6 in two components gives 1.28e-10, which is unequal although each alone would pass. Any
// NaN makes the vectors unequal. The relation is not transitive, so it does not suit hashed keys.
constexpr bool operator==(const Vector4& a, const Vector4& b) {
    return (a - b).SqrMagnitude() < 9.99999944e-11f;
}
constexpr bool operator!=(const Vector4& a, const Vector4& b) {
    return !(a == b);
}

}  // namespace platform
