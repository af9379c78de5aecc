#pragma once
// The UI's font: a TrueType or OpenType collection face read with stb_truetype. It measures characters
// for text layout (installed as the UI's FontMetrics, so best fit and wrapping match what is drawn) and
// rasterises glyphs on demand, at the exact pixel size they are shown, into shared atlas textures; CJK
// glyphs arrive the first time a label shows them.
#include "platform/render/Texture.h"
#include "platform/ui/FontMetrics.h"

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace platform {

class TrueTypeFont : public FontMetrics {
public:
    /// The font of the game's labels (WenQuanYi Micro Hei, face 0).
    static constexpr const char* DefaultFile = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

    /// Null with a log line when the file is missing or not a font.
    static std::shared_ptr<TrueTypeFont> Load(const std::string& file, int face = 0);
    ~TrueTypeFont() override;

    float Advance(char32_t codepoint, int fontSize) const override;
    float LineHeight(int fontSize) const override;
    /// Height above the baseline at a font size.
    float Ascent(int fontSize) const;
    /// Depth below the baseline at a font size (positive).
    float Descent(int fontSize) const;

    /// A rasterised glyph: its bitmap box relative to the pen on the baseline (pixels, y down) and its
    /// place in an atlas (null texture for glyphs without pixels, such as spaces).
    struct Glyph {
        const Texture* Atlas = nullptr;
        int X0 = 0, Y0 = 0, X1 = 0, Y1 = 0;
        float U0 = 0, V0 = 0, U1 = 0, V1 = 0;
    };
    /// The glyph of a character at a pixel size (clamped to 4..256).
    const Glyph& GetGlyph(char32_t codepoint, int pixelSize);

private:
    TrueTypeFont() = default;
    struct Face;
    std::unique_ptr<Face> face_;
    std::map<std::pair<char32_t, int>, Glyph> glyphs_;
    struct Page;
    std::vector<std::unique_ptr<Page>> pages_;
};

}  // namespace platform
