/*
 * Holds the installed metrics in one shared slot and supplies the fixed model used by default.
 */
#include "platform/ui/FontMetrics.h"

namespace platform {
namespace {

bool IsWide(char32_t c) {
    return (c >= 0x1100 && c <= 0x115f) || (c >= 0x2e80 && c <= 0xa4cf) || (c >= 0xac00 && c <= 0xd7a3) ||
           (c >= 0xf900 && c <= 0xfaff) || (c >= 0xfe30 && c <= 0xfe4f) || (c >= 0xff00 && c <= 0xff60) ||
           (c >= 0xffe0 && c <= 0xffe6) || (c >= 0x20000 && c <= 0x3fffd);
}

// The slot starts with the simple model and is never null, which Current relies on.
std::shared_ptr<const FontMetrics>& Installed() {
    static std::shared_ptr<const FontMetrics> metrics = std::make_shared<FontMetrics>();
    return metrics;
}

}  // namespace

// At size 20, 'A' advances 10 and U+4E00 advances 20.
float FontMetrics::Advance(char32_t codepoint, int fontSize) const {
    return static_cast<float>(fontSize) * (IsWide(codepoint) ? 1.0f : 0.5f);
}

float FontMetrics::LineHeight(int fontSize) const {
    return static_cast<float>(fontSize) * 1.15f;
}

const FontMetrics& FontMetrics::Current() {
    return *Installed();
}

void FontMetrics::SetCurrent(std::shared_ptr<const FontMetrics> metrics) {
    // The old metrics may be freed here, so don't keep a reference from Current across this call.
    Installed() = metrics ? std::move(metrics) : std::make_shared<FontMetrics>();
}

}  // namespace platform
