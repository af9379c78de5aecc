#pragma once
// A linear RGBA colour with float channels in 0..1 (alpha defaults to opaque). Equality is approximate,
// like the vectors.
#include <cstdint>

#include "platform/math/Mathf.h"
#include "platform/math/Vector4.h"

namespace platform {

struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;

    static constexpr Color White() { return {1.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color Black() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color Red() { return {1.0f, 0.0f, 0.0f, 1.0f}; }
    static constexpr Color Green() { return {0.0f, 1.0f, 0.0f, 1.0f}; }
    static constexpr Color Blue() { return {0.0f, 0.0f, 1.0f, 1.0f}; }
    /// The engine's yellow is slightly warm, not (1, 1, 0).
    static constexpr Color Yellow() { return {1.0f, 0.92156863f, 0.015686275f, 1.0f}; }
    static constexpr Color Cyan() { return {0.0f, 1.0f, 1.0f, 1.0f}; }
    static constexpr Color Magenta() { return {1.0f, 0.0f, 1.0f, 1.0f}; }
    static constexpr Color Gray() { return {0.5f, 0.5f, 0.5f, 1.0f}; }
    static constexpr Color Grey() { return Gray(); }
    static constexpr Color Clear() { return {0.0f, 0.0f, 0.0f, 0.0f}; }

    /// From 0..255 channels, as colours are authored.
    static constexpr Color FromBytes(std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 255) {
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
    /// Channel rounded to 0..255 after clamping.
    static std::uint8_t ToByte(float channel) {
        return static_cast<std::uint8_t>(Mathf::RoundToInt(Mathf::Clamp01(channel) * 255.0f));
    }

    static constexpr Color FromVector4(const Vector4& v) { return {v.x, v.y, v.z, v.w}; }
    constexpr Vector4 ToVector4() const { return {r, g, b, a}; }

    static constexpr Color LerpUnclamped(const Color& from, const Color& to, float t) {
        return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
                from.a + (to.a - from.a) * t};
    }
    static constexpr Color Lerp(const Color& from, const Color& to, float t) {
        return LerpUnclamped(from, to, Mathf::Clamp01(t));
    }

    /// Perceived brightness of the colour.
    constexpr float Grayscale() const { return 0.299f * r + 0.587f * g + 0.114f * b; }
    constexpr float MaxColorComponent() const { return Mathf::Max(Mathf::Max(r, g), b); }

    /// Hue, saturation and value in 0..1 to an opaque colour. Without `hdr`, channels are clamped to 0..1.
    static Color HSVToRGB(float h, float s, float v, bool hdr = true);
    /// The colour's hue, saturation and value, each 0..1.
    static void RGBToHSV(const Color& color, float& h, float& s, float& v);
};

constexpr Color operator+(const Color& x, const Color& y) {
    return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a};
}
constexpr Color operator-(const Color& x, const Color& y) {
    return {x.r - y.r, x.g - y.g, x.b - y.b, x.a - y.a};
}
constexpr Color operator*(const Color& x, const Color& y) {
    return {x.r * y.r, x.g * y.g, x.b * y.b, x.a * y.a};
}
constexpr Color operator*(const Color& c, float f) {
    return {c.r * f, c.g * f, c.b * f, c.a * f};
}
constexpr Color operator*(float f, const Color& c) {
    return c * f;
}
constexpr Color operator/(const Color& c, float f) {
    return {c.r / f, c.g / f, c.b / f, c.a / f};
}
constexpr bool operator==(const Color& x, const Color& y) {
    return x.ToVector4() == y.ToVector4();
}
constexpr bool operator!=(const Color& x, const Color& y) {
    return !(x == y);
}

}  // namespace platform
