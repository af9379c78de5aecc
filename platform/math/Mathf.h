#pragma once
// Scalar maths with the semantics the game code was written against: angles in degrees where named so,
// clamped interpolation unless "Unclamped", Sign(0) == +1 and rounding of halves to the even neighbour.
#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>

#include "platform/time/Time.h"

namespace platform {

class Mathf {
public:
    static constexpr float PI = 3.14159265358979f;
    static constexpr float Deg2Rad = PI / 180.0f;
    static constexpr float Rad2Deg = 180.0f / PI;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();
    static constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();
    /// Smallest normal float: the phone builds flush denormals to zero, so this is their epsilon.
    static constexpr float Epsilon = std::numeric_limits<float>::min();

    static float Abs(float f) { return std::fabs(f); }
    static int Abs(int value) { return value < 0 ? -value : value; }
    static constexpr float Sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }

    static constexpr float Min(float a, float b) { return a < b ? a : b; }
    static constexpr float Max(float a, float b) { return a > b ? a : b; }
    static constexpr int Min(int a, int b) { return a < b ? a : b; }
    static constexpr int Max(int a, int b) { return a > b ? a : b; }
    /// The empty list gives 0, as the engine does.
    static float Min(std::initializer_list<float> values) {
        return values.size() == 0 ? 0.0f : std::min(values);
    }
    static float Max(std::initializer_list<float> values) {
        return values.size() == 0 ? 0.0f : std::max(values);
    }

    static constexpr float Clamp(float value, float min, float max) {
        return value < min ? min : (value > max ? max : value);
    }
    static constexpr int Clamp(int value, int min, int max) {
        return value < min ? min : (value > max ? max : value);
    }
    static constexpr float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

    static constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    /// Where `value` lies between a and b, clamped to 0..1; 0 when a == b.
    static constexpr float InverseLerp(float a, float b, float value) {
        return a != b ? Clamp01((value - a) / (b - a)) : 0.0f;
    }

    static float Floor(float f) { return std::floor(f); }
    static float Ceil(float f) { return std::ceil(f); }
    /// Halves go to the even neighbour (2.5 -> 2, 3.5 -> 4).
    static float Round(float f) { return std::nearbyint(f); }
    static int FloorToInt(float f) { return static_cast<int>(std::floor(f)); }
    static int CeilToInt(float f) { return static_cast<int>(std::ceil(f)); }
    static int RoundToInt(float f) { return static_cast<int>(std::nearbyint(f)); }

    static float Sqrt(float f) { return std::sqrt(f); }
    static float Pow(float f, float p) { return std::pow(f, p); }
    static float Exp(float power) { return std::exp(power); }
    static float Log(float f) { return std::log(f); }
    static float Log(float f, float base) { return std::log(f) / std::log(base); }
    static float Log10(float f) { return std::log10(f); }
    static float Sin(float radians) { return std::sin(radians); }
    static float Cos(float radians) { return std::cos(radians); }
    static float Tan(float radians) { return std::tan(radians); }
    static float Asin(float f) { return std::asin(f); }
    static float Acos(float f) { return std::acos(f); }
    static float Atan(float f) { return std::atan(f); }
    static float Atan2(float y, float x) { return std::atan2(y, x); }

    /// Wraps t into [0, length].
    static float Repeat(float t, float length) {
        return Clamp(t - std::floor(t / length) * length, 0.0f, length);
    }
    /// Moves t back and forth between 0 and length.
    static float PingPong(float t, float length) {
        t = Repeat(t, length * 2.0f);
        return length - std::fabs(t - length);
    }
    /// Shortest signed difference of two angles in degrees, in (-180, 180].
    static float DeltaAngle(float current, float target) {
        float delta = Repeat(target - current, 360.0f);
        return delta > 180.0f ? delta - 360.0f : delta;
    }
    /// Interpolates angles in degrees the short way round; t is clamped.
    static float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }
    /// Steps towards target by at most maxDelta without overshooting; a negative maxDelta moves away.
    static float MoveTowards(float current, float target, float maxDelta) {
        if (std::fabs(target - current) <= maxDelta) return target;
        return current + Sign(target - current) * maxDelta;
    }
    static float MoveTowardsAngle(float current, float target, float maxDelta) {
        float delta = DeltaAngle(current, target);
        if (-maxDelta < delta && delta < maxDelta) return target;
        return MoveTowards(current, current + delta, maxDelta);
    }
    /// Hermite ease between from and to; t is clamped.
    static constexpr float SmoothStep(float from, float to, float t) {
        t = Clamp01(t);
        t = -2.0f * t * t * t + 3.0f * t * t;
        return to * t + from * (1.0f - t);
    }
    /// Equal within a relative 1e-6 (or a few epsilons near zero).
    static bool Approximately(float a, float b) {
        return std::fabs(b - a) < Max(1e-6f * Max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
    }

    /// Critically damped spring towards target; `velocity` carries the state between calls.
    static float SmoothDamp(float current, float target, float& velocity, float smoothTime,
                            float maxSpeed = Infinity, float deltaTime = Time::DeltaTime());
    static float SmoothDampAngle(float current, float target, float& velocity, float smoothTime,
                                 float maxSpeed = Infinity, float deltaTime = Time::DeltaTime());

    static bool IsPowerOfTwo(int value) { return value > 0 && (value & (value - 1)) == 0; }
    static int NextPowerOfTwo(int value);
    static int ClosestPowerOfTwo(int value);
};

}  // namespace platform
