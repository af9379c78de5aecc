#pragma once
// A text label: UTF-8 text (with rich-text markup when enabled) laid out in the rectangle at a font size,
// wrapped at its width unless horizontal overflow is allowed. With best fit the label uses the largest
// size between the minimum and maximum at which the whole text fits the rectangle. An outline width above 0
// draws the glyphs in the outline colour around the text first (readable over a busy scene).
#include "platform/math/Vector2.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RichText.h"
#include "platform/ui/TextAnchor.h"

#include <string>
#include <vector>

namespace platform {

/// One laid-out line: its styled runs and its width in canvas units.
struct TextLine {
    std::vector<TextRun> Runs;
    float Width = 0;
};

class Text : public Graphic {
public:
    enum class HorizontalWrapMode { Wrap, Overflow };
    enum class VerticalWrapMode { Truncate, Overflow };

    int FontSize = 14;
    float LineSpacing = 1;
    TextAnchor Alignment = TextAnchor::UpperLeft;
    bool SupportRichText = true;
    bool ResizeTextForBestFit = false;
    int ResizeTextMinSize = 10;
    int ResizeTextMaxSize = 40;
    HorizontalWrapMode HorizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode VerticalOverflow = VerticalWrapMode::Truncate;
    /// Canvas units around each glyph; 0 draws no outline. The outline's alpha follows the text's.
    float OutlineWidth = 0;
    Color OutlineColor{0, 0, 0, 1};

    const std::string& GetText() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }

    /// The styled runs of the text (one plain run without rich text).
    std::vector<TextRun> Runs() const;
    /// The size the label is drawn with: FontSize, or the best-fit choice.
    int EffectiveFontSize() const;
    /// Lines at a font size, wrapped at the rectangle's width when wrapping.
    std::vector<TextLine> LayoutLines(int fontSize) const;
    /// Size of the whole text at a font size without wrapping.
    float PreferredWidth() const;
    /// Height of the lines at a font size (line spacing between lines, not after the last).
    float LinesHeight(int fontSize, std::size_t lineCount) const;
    /// The lines as drawn, at the effective font size (outFontSize). Laid out again only when the text,
    /// a setting that shapes it, the rectangle's size or the font changed, so a steady label costs a
    /// comparison a frame.
    const std::vector<TextLine>& DrawnLines(int& outFontSize) const;

private:
    // What the drawn lines were laid out from, besides the text.
    struct LayoutInputs {
        int FontSize = 0, MinSize = 0, MaxSize = 0;
        float LineSpacing = 0;
        bool BestFit = false, RichText = false, Wrap = false;
        Vector2 Size;
        const void* Metrics = nullptr;
        bool operator==(const LayoutInputs&) const = default;
    };
    LayoutInputs CurrentInputs() const;

    bool Fits(int fontSize, float width, float height) const;
    std::string text_;
    mutable bool laidOut_ = false;
    mutable LayoutInputs laidOutFrom_;
    mutable std::string laidOutText_;
    mutable std::vector<TextLine> lines_;
    mutable int linesFontSize_ = 0;
};

}  // namespace platform
