/*
 * Load maps a font file and keeps its vertical metrics as fractions of an em, so the measuring
 * methods only multiply by a font size. GetGlyph takes the other path: it rasterises a character
 * at one pixel size, writes the coverage into the newest atlas page and remembers the result by
 * character and size. Layout uses unrounded advances, while bitmaps exist at whole pixel sizes, so
 * the caller scales between the two.
 */
#include "platform/render/TrueTypeFont.h"

#include "platform/io/MappedFile.h"
#include "platform/log/Log.h"
#include "platform/render/AtlasPacker.h"

#include <stb/stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace platform {

struct TrueTypeFont::Face {
    // Info points into these bytes, so the mapping has to live as long as Info does.
    std::optional<MappedFile> File;  // mapped, not read: the font is megabytes of which a label uses little
    stbtt_fontinfo Info{};
    float EmScale = 0;  // font units to one em
    float AscentEm = 0, DescentEm = 0, LineGapEm = 0;
    // Mutable because the const Advance fills it on first use.
    mutable std::unordered_map<char32_t, float> AdvanceEm;
};

struct TrueTypeFont::Page {
    static constexpr int Size = 1024;
    // Coverage alone: a quarter of RGBA's memory, on the CPU and the GPU.
    std::shared_ptr<Texture> Atlas = std::make_shared<Texture>(Size, Size, TextureFormat::Alpha8);
    AtlasPacker Packer{Size, Size, 0};  // each glyph brings its own transparent frame
};

std::shared_ptr<TrueTypeFont> TrueTypeFont::Load(const std::string& file, int face) {
    std::optional<MappedFile> mapped = MappedFile::Open(file);
    if (!mapped) {
        Log::Error(
            "Font {}: cannot be read (scripts/install-deps installs it); labels fall back to a simple model",
            file);
        return nullptr;
    }
    std::shared_ptr<TrueTypeFont> font(new TrueTypeFont());
    font->face_ = std::make_unique<Face>();
    Face& f = *font->face_;
    // Moved to its final place before the address of the bytes is taken, because stb_truetype
    // keeps that pointer.
    f.File = std::move(mapped);
    const unsigned char* bytes = f.File->Bytes().data();
    int offset = stbtt_GetFontOffsetForIndex(bytes, face);
    // The offset is negative when the collection has no face with that index.
    if (offset < 0 || !stbtt_InitFont(&f.Info, bytes, offset)) {
        Log::Error("Font {}: face {} is not a readable font", file, face);
        return nullptr;
    }
    f.EmScale = stbtt_ScaleForMappingEmToPixels(&f.Info, 1.0f);
    int ascent = 0, descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(&f.Info, &ascent, &descent, &lineGap);
    f.AscentEm = static_cast<float>(ascent) * f.EmScale;
    // Fonts store the descent as a negative number below the baseline; the sign is turned so that
    // heights simply add up.
    f.DescentEm = static_cast<float>(-descent) * f.EmScale;
    f.LineGapEm = static_cast<float>(lineGap) * f.EmScale;
    return font;
}

TrueTypeFont::~TrueTypeFont() = default;

// The cache holds advances in ems, so one entry serves all sizes: 0.5 em gives 10 at size 20 and
// 15 at size 30.
float TrueTypeFont::Advance(char32_t codepoint, int fontSize) const {
    auto found = face_->AdvanceEm.find(codepoint);
    if (found == face_->AdvanceEm.end()) {
        int advance = 0, bearing = 0;
        stbtt_GetCodepointHMetrics(&face_->Info, static_cast<int>(codepoint), &advance, &bearing);
        found = face_->AdvanceEm.emplace(codepoint, static_cast<float>(advance) * face_->EmScale).first;
    }
    return found->second * static_cast<float>(fontSize);
}

float TrueTypeFont::LineHeight(int fontSize) const {
    return (face_->AscentEm + face_->DescentEm + face_->LineGapEm) * static_cast<float>(fontSize);
}

float TrueTypeFont::Ascent(int fontSize) const {
    return face_->AscentEm * static_cast<float>(fontSize);
}

float TrueTypeFont::Descent(int fontSize) const {
    return face_->DescentEm * static_cast<float>(fontSize);
}

const TrueTypeFont::Glyph& TrueTypeFont::GetGlyph(char32_t codepoint, int pixelSize) {
    pixelSize = std::clamp(pixelSize, 4, 256);
    auto key = std::make_pair(codepoint, pixelSize);
    if (auto found = glyphs_.find(key); found != glyphs_.end()) return found->second;
    // The entry is made before rasterising, so a glyph without pixels is remembered too, with a
    // null Atlas. References to map entries stay valid as later glyphs are added.
    Glyph& glyph = glyphs_[key];
    const stbtt_fontinfo& info = face_->Info;
    float scale = face_->EmScale * static_cast<float>(pixelSize);
    int index = stbtt_FindGlyphIndex(&info, static_cast<int>(codepoint));
    stbtt_GetGlyphBitmapBox(&info, index, scale, scale, &glyph.X0, &glyph.Y0, &glyph.X1, &glyph.Y1);
    int width = glyph.X1 - glyph.X0, height = glyph.Y1 - glyph.Y0;
    if (width <= 0 || height <= 0) return glyph;
    // A transparent frame of one pixel, so smooth sampling at a glyph's edge never reads texels that
    // were never written.
    const int framedWidth = width + 2, framedHeight = height + 2;
    Page* page = nullptr;
    int x = 0, y = 0;
    // Only the newest page is tried; earlier pages get no more glyphs once a new one is opened.
    if (!pages_.empty() && pages_.back()->Packer.Place(framedWidth, framedHeight, x, y)) {
        page = pages_.back().get();
    } else {
        page = pages_.emplace_back(std::make_unique<Page>()).get();
        if (!page->Packer.Place(framedWidth, framedHeight, x, y))
            return glyph;  // larger than a page: not drawn
    }
    std::vector<std::uint8_t> coverage(static_cast<std::size_t>(framedWidth) * framedHeight, 0);
    // The start skips the frame's top row and left column, and the stride is the framed width. A
    // 10 by 12 glyph has a 12 by 14 buffer, and its first pixel lands at index 13.
    stbtt_MakeGlyphBitmap(&info, coverage.data() + framedWidth + 1, width, height, framedWidth, scale, scale,
                          index);
    page->Atlas->Write(x, y, framedWidth, framedHeight, coverage.data());
    // Steps over the frame, so the texture coordinates cover the glyph's own pixels only.
    ++x;
    ++y;
    glyph.Atlas = page->Atlas.get();
    float size = static_cast<float>(Page::Size);
    glyph.U0 = static_cast<float>(x) / size;
    glyph.V0 = static_cast<float>(y) / size;
    glyph.U1 = static_cast<float>(x + width) / size;
    glyph.V1 = static_cast<float>(y + height) / size;
    return glyph;
}

}  // namespace platform
