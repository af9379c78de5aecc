/*
 * Converts between RGB and hue, saturation and value, with a full turn of hue mapped to 0..1 and
 * split into six sectors.
 */
#include "platform/math/Color.h"

#include <cmath>

namespace platform {

Color Color::HSVToRGB(float h, float s, float v, bool hdr) {
    if (s == 0.0f) return {v, v, v, 1.0f};
    if (v == 0.0f) return Black();
    float sector = (h - std::floor(h)) * 6.0f;  // hue wraps: 1 is red again
    // A hue of 0.25 gives sector 1.5, so index 1 and fraction 0.5; at full saturation and value
    // the result is (0.5, 1, 0).
    int index = static_cast<int>(std::floor(sector));
    float fraction = sector - static_cast<float>(index);
    float p = v * (1.0f - s);
    float q = v * (1.0f - s * fraction);
    float t = v * (1.0f - s * (1.0f - fraction));
    Color color;
    // A tiny negative hue can round to sector 6; the modulo brings it back to red.
    switch (index % 6) {
        case 0:
            color = {v, t, p, 1.0f};
            break;
        case 1:
            color = {q, v, p, 1.0f};
            break;
        case 2:
            color = {p, v, t, 1.0f};
            break;
        case 3:
            color = {p, q, v, 1.0f};
            break;
        case 4:
            color = {t, p, v, 1.0f};
            break;
        default:
            color = {v, p, q, 1.0f};
            break;
    }
    if (!hdr) {
        color.r = Mathf::Clamp01(color.r);
        color.g = Mathf::Clamp01(color.g);
        color.b = Mathf::Clamp01(color.b);
    }
    return color;
}

void Color::RGBToHSV(const Color& color, float& h, float& s, float& v) {
    float max = color.MaxColorComponent();
    float min = Mathf::Min(Mathf::Min(color.r, color.g), color.b);
    float delta = max - min;
    v = max;
    s = max > 0.0f ? delta / max : 0.0f;
    // Greys have no hue; returning 0 also avoids dividing by zero.
    if (delta <= 0.0f) {
        h = 0.0f;
        return;
    }
    if (max == color.r) {
        h = (color.g - color.b) / delta;
    } else if (max == color.g) {
        h = 2.0f + (color.b - color.r) / delta;
    } else {
        h = 4.0f + (color.r - color.g) / delta;
    }
    h /= 6.0f;
    // Reds leaning to blue come out negative: magenta gives -1/6, which wraps to 5/6.
    if (h < 0.0f) h += 1.0f;
}

}  // namespace platform
