/*
 * Breaks styled text into lines, measures them and picks the best-fit font size. Runs are cut into
 * characters, gathered into words and fed to a line builder that wraps at a maximum width; an
 * infinite width turns wrapping off. Measuring, fitting and drawing share this one layout routine,
 * so a size judged to fit is wrapped the same way when drawn. The drawn lines are cached together
 * with the inputs that produced them.
 */
#include "platform/ui/Text.h"

#include "platform/ui/FontMetrics.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Utf8.h"

#include <algorithm>
#include <limits>

namespace platform {
namespace {

bool BreaksAnywhere(char32_t c) {
    return c >= 0x2e80;
}  // CJK text wraps between any two characters

// A character with the run it came from.
struct Glyph {
    // A view into the run's text, so the runs must outlive the layout; finished lines copy the
    // bytes.
    std::string_view Bytes;
    char32_t Codepoint;
    std::size_t Run;
    float Advance;
};

class LineBuilder {
public:
    LineBuilder(const std::vector<TextRun>& runs, float maxWidth) : runs_(runs), maxWidth_(maxWidth) {}

    // Takes a unit that should stay together: a word, a space or a single character. A space never
    // starts a new line by overflowing; it hangs over the edge until Break trims it.
    void Add(const std::vector<Glyph>& unit) {
        float width = 0;
        for (const Glyph& glyph : unit)
            width += glyph.Advance;
        bool isSpace = unit.size() == 1 && unit[0].Codepoint == ' ';
        if (isSpace && line_.empty() && !lines_.empty()) return;  // no leading space on a wrapped line
        if (!line_.empty() && width_ + width > maxWidth_ && !isSpace) Break();
        // The recursion ends at one level, as single characters skip this branch. At a width of
        // 100, a word of five characters 30 wide becomes a line of three and a line of two. A
        // character wider than the line still gets placed.
        if (width > maxWidth_ && unit.size() > 1) {
            for (const Glyph& glyph : unit)
                Add({glyph});  // a word wider than the line breaks anywhere
            return;
        }
        for (const Glyph& glyph : unit)
            line_.push_back(glyph);
        width_ += width;
    }
    void Break() {
        while (!line_.empty() && line_.back().Codepoint == ' ') {
            width_ -= line_.back().Advance;
            line_.pop_back();
        }
        TextLine line;
        // Subtracting the trimmed spaces can leave a rounding error just below zero.
        line.Width = std::max(0.0f, width_);
        for (const Glyph& glyph : line_) {
            const TextRun& style = runs_[glyph.Run];
            // lastRun_ survives from the previous line, so the empty test is what gives a line
            // continuing the same run its own first entry.
            if (line.Runs.empty() || glyph.Run != lastRun_) {
                line.Runs.push_back(TextRun{"", style.Color, style.Bold, style.Italic, style.Size});
                lastRun_ = glyph.Run;
            }
            line.Runs.back().Text += glyph.Bytes;
        }
        lines_.push_back(std::move(line));
        line_.clear();
        width_ = 0;
    }
    std::vector<TextLine> Finish() {
        // Closes the last line even when it is empty, so empty text gives one line and a trailing
        // newline adds a blank one.
        Break();
        return std::move(lines_);
    }

private:
    const std::vector<TextRun>& runs_;
    float maxWidth_;
    std::vector<Glyph> line_;
    float width_ = 0;
    std::size_t lastRun_ = 0;
    std::vector<TextLine> lines_;
};

// The pending word carries over from run to run, so a style change in mid-word opens no place to
// wrap.
std::vector<TextLine> Layout(const std::vector<TextRun>& runs, int fontSize, float maxWidth) {
    const FontMetrics& metrics = FontMetrics::Current();
    LineBuilder builder(runs, maxWidth);
    std::vector<Glyph> word;
    auto flushWord = [&] {
        if (!word.empty()) builder.Add(word);
        word.clear();
    };
    for (std::size_t run = 0; run < runs.size(); ++run) {
        std::string_view text = runs[run].Text;
        // A size set in the markup replaces the label's size, so best fit does not scale such
        // runs.
        int size = runs[run].Size.value_or(fontSize);
        for (std::size_t at = 0; at < text.size();) {
            std::size_t start = at;
            char32_t c = Utf8::NextCodepoint(text, at);
            Glyph glyph{text.substr(start, at - start), c, run, c == '\n' ? 0 : metrics.Advance(c, size)};
            if (c == '\n') {
                flushWord();
                builder.Break();
            } else if (c == ' ' || BreaksAnywhere(c)) {
                flushWord();
                builder.Add({glyph});
            } else {
                word.push_back(glyph);
            }
        }
    }
    flushWord();
    return builder.Finish();
}

}  // namespace

std::vector<TextRun> Text::Runs() const {
    if (SupportRichText) return RichText::Parse(text_);
    if (text_.empty()) return {};
    return {TextRun{text_}};
}

std::vector<TextLine> Text::LayoutLines(int fontSize) const {
    float width = std::numeric_limits<float>::infinity();
    if (HorizontalOverflow == HorizontalWrapMode::Wrap)
        if (RectTransform* rect = GetRectTransform()) width = rect->GetRect().Width;
    return Layout(Runs(), fontSize, width);
}

float Text::PreferredWidth() const {
    float widest = 0;
    // With no width limit, lines end only at newlines, so this is the widest of the text's own
    // lines.
    for (const TextLine& line : Layout(Runs(), FontSize, std::numeric_limits<float>::infinity()))
        widest = std::max(widest, line.Width);
    return widest;
}

float Text::LinesHeight(int fontSize, std::size_t lineCount) const {
    if (lineCount == 0) return 0;
    float lineHeight = FontMetrics::Current().LineHeight(fontSize);
    // The first line counts in full and later ones by the spacing: three lines of height 20 at
    // spacing 1.5 take 20 + 20 * 1.5 * 2 = 80.
    return lineHeight + lineHeight * LineSpacing * static_cast<float>(lineCount - 1);
}

bool Text::Fits(int fontSize, float width, float height) const {
    std::vector<TextLine> lines = Layout(
        Runs(), fontSize,
        HorizontalOverflow == HorizontalWrapMode::Wrap ? width : std::numeric_limits<float>::infinity());
    float widest = 0;
    for (const TextLine& line : lines)
        widest = std::max(widest, line.Width);
    return widest <= width && LinesHeight(fontSize, lines.size()) <= height;
}

// Any new setting that shapes the layout has to be added here, or DrawnLines would go on returning
// old lines after it changes. The font metrics are compared by address only.
Text::LayoutInputs Text::CurrentInputs() const {
    RectTransform* rect = GetRectTransform();
    return LayoutInputs{FontSize,
                        ResizeTextMinSize,
                        ResizeTextMaxSize,
                        LineSpacing,
                        ResizeTextForBestFit,
                        SupportRichText,
                        HorizontalOverflow == HorizontalWrapMode::Wrap,
                        rect ? rect->GetRect().Size() : Vector2(0, 0),
                        &FontMetrics::Current()};
}

// The returned reference is to the cache, so its contents change when a later call lays the text
// out again.
const std::vector<TextLine>& Text::DrawnLines(int& outFontSize) const {
    LayoutInputs inputs = CurrentInputs();
    if (!laidOut_ || !(inputs == laidOutFrom_) || laidOutText_ != text_) {
        linesFontSize_ = EffectiveFontSize();
        lines_ = LayoutLines(linesFontSize_);
        laidOutFrom_ = inputs;
        laidOutText_ = text_;
        laidOut_ = true;
    }
    outFontSize = linesFontSize_;
    return lines_;
}

int Text::EffectiveFontSize() const {
    RectTransform* rect = GetRectTransform();
    if (!ResizeTextForBestFit || !rect) return FontSize;
    Rect area = rect->GetRect();
    // If the minimum is above the maximum, both bounds become the maximum and the search ends at
    // once.
    int low = std::min(ResizeTextMinSize, ResizeTextMaxSize);
    int high = ResizeTextMaxSize;
    // Fitting only gets harder as the size grows, so the largest fitting size is found by bisection.
    if (Fits(high, area.Width, area.Height)) return high;
    // high is always a size that failed. From 10 to 40 with 22 the largest that fits, the tries
    // are 25, 17, 21, 23 and 22. The minimum itself is not tested, so it is returned even when the
    // text does not fit at that size.
    while (low < high - 1) {
        int middle = low + (high - low) / 2;
        (Fits(middle, area.Width, area.Height) ? low : high) = middle;
    }
    return low;
}

}  // namespace platform
