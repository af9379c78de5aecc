/*
 * Turns JSON values into float groups for the field codecs, reporting a wrong shape by returning
 * false. Colours and rotations are read into a local array first, so the caller's value is
 * untouched on failure.
 */
#include "platform/res/FieldCodec.h"

#include <cctype>
#include <cstdlib>

namespace platform::fieldcodec {

// The length must match exactly. Elements before a non-number are already written when this
// returns false, so callers pass scratch storage.
bool ReadFloats(const Json& json, float* out, std::size_t count) {
    if (!json.is_array() || json.size() != count) return false;
    for (std::size_t i = 0; i < count; ++i) {
        if (!json[i].is_number()) return false;
        out[i] = json[i].get<float>();
    }
    return true;
}

bool ReadColor(const Json& json, Color& out) {
    float v[4] = {0, 0, 0, 1};
    if (json.is_array() && (json.size() == 3 || json.size() == 4)) {
        if (!ReadFloats(json, v, json.size())) return false;
    } else if (json.is_string()) {
        const std::string& text = json.get_ref<const std::string&>();
        if (text.size() != 7 && text.size() != 9) return false;
        if (text[0] != '#') return false;
        // Each pair of digits fills one channel at i / 2: "#FF8000" gives 255/255 = 1, 128/255 =
        // about 0.502 and 0, and alpha keeps its default of 1. The digit test is needed because
        // strtol would also accept a sign or a space.
        for (std::size_t i = 1; i < text.size(); i += 2) {
            if (!std::isxdigit(static_cast<unsigned char>(text[i])) ||
                !std::isxdigit(static_cast<unsigned char>(text[i + 1])))
                return false;
            char digits[3] = {text[i], text[i + 1], 0};
            v[i / 2] = float(std::strtol(digits, nullptr, 16)) / 255.0f;
        }
    } else {
        return false;
    }
    out.r = v[0], out.g = v[1], out.b = v[2], out.a = v[3];
    return true;
}

bool ReadRotation(const Json& json, Quaternion& out) {
    float v[4];
    if (ReadFloats(json, v, 4)) {
        out.x = v[0], out.y = v[1], out.z = v[2], out.w = v[3];
        return true;
    }
    if (!ReadFloats(json, v, 3)) return false;
    out = Quaternion::Euler(v[0], v[1], v[2]);
    return true;
}

}  // namespace platform::fieldcodec
