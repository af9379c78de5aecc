#pragma once
// How wide characters are and how tall a line is, for laying out labels. The renderer installs the real
// font's metrics; until then (and headless) a simple fixed model keeps layout and best fit working:
// Latin characters 0.5 em, wide (CJK and full-width) characters 1 em, lines 1.15 em.
#include <memory>

namespace platform {

class FontMetrics {
public:
    virtual ~FontMetrics() = default;
    /// Horizontal advance of a character at a font size, in canvas units.
    virtual float Advance(char32_t codepoint, int fontSize) const;
    /// Distance between baselines at a font size (before line spacing).
    virtual float LineHeight(int fontSize) const;

    /// The metrics labels use now.
    static const FontMetrics& Current();
    /// Null restores the simple model.
    static void SetCurrent(std::shared_ptr<const FontMetrics> metrics);
};

}  // namespace platform
