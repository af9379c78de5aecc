/*
 * Turns label markup into a flat list of styled runs and reads the colours written in it. Parsing
 * is one pass from left to right that holds a current style and a stack of open tags; each
 * recognised tag first closes off the text before it and then switches the style. Stack entries
 * carry the style from before their tag, so closing a tag restores a saved style instead of
 * working out what to undo. Stripping goes through the same parser, so both agree on which
 * brackets are markup.
 */
#include "platform/ui/RichText.h"

#include <array>
#include <charconv>
#include <utility>

namespace platform {
namespace {

struct NamedColor {
    std::string_view Name;
    unsigned Rgb;
};

// Searched row by row with an exact, case-sensitive comparison, so "Red" finds nothing. The
// declared size has to match the number of rows: a spare slot would hold an empty name, and
// ParseColor would then accept an empty value as black.
constexpr std::array<NamedColor, 22> NamedColors{{
    {"aqua", 0x00ffff},   {"black", 0x000000},     {"blue", 0x0000ff},    {"brown", 0xa52a2a},
    {"cyan", 0x00ffff},   {"darkblue", 0x0000a0},  {"fuchsia", 0xff00ff}, {"green", 0x008000},
    {"grey", 0x808080},   {"lightblue", 0xadd8e6}, {"lime", 0x00ff00},    {"magenta", 0xff00ff},
    {"maroon", 0x800000}, {"navy", 0x000080},      {"olive", 0x808000},   {"orange", 0xffa500},
    {"purple", 0x800080}, {"red", 0xff0000},       {"silver", 0xc0c0c0},  {"teal", 0x008080},
    {"white", 0xffffff},  {"yellow", 0xffff00},
}};

enum class TagKind { Color, Bold, Italic, Size };

struct Style {
    std::optional<Color> color;
    bool bold = false;
    bool italic = false;
    std::optional<int> size;
};

struct OpenTag {
    TagKind kind;
    Style before;
};

bool SameStyle(const TextRun& run, const Style& style) {
    // Presence is compared first because the channels are read through both optionals, which is
    // valid only when both hold a colour.
    bool sameColor = run.Color.has_value() == style.color.has_value() &&
                     (!run.Color || (run.Color->r == style.color->r && run.Color->g == style.color->g &&
                                     run.Color->b == style.color->b && run.Color->a == style.color->a));
    return sameColor && run.Bold == style.bold && run.Italic == style.italic && run.Size == style.size;
}

// Joining equal neighbours keeps adjacent runs different in style: an empty bold pair between "a"
// and "c" yields the single run "ac", since the empty stretch is dropped and "c" has the style of
// "a" again.
void Append(std::vector<TextRun>& runs, const Style& style, std::string_view text) {
    if (text.empty()) return;
    if (!runs.empty() && SameStyle(runs.back(), style)) {
        runs.back().Text += text;
        return;
    }
    runs.push_back(TextRun{std::string(text), style.color, style.bold, style.italic, style.size});
}

std::optional<TagKind> ClosingKind(std::string_view name) {
    if (name == "color") return TagKind::Color;
    if (name == "b") return TagKind::Bold;
    if (name == "i") return TagKind::Italic;
    if (name == "size") return TagKind::Size;
    return std::nullopt;
}

// Applies an opening tag to style; false when the tag is not markup.
bool ApplyOpening(std::string_view tag, Style& style, TagKind& outKind) {
    if (tag == "b") {
        style.bold = true;
        outKind = TagKind::Bold;
        return true;
    }
    if (tag == "i") {
        style.italic = true;
        outKind = TagKind::Italic;
        return true;
    }
    if (tag.starts_with("color=")) {
        std::string_view value = tag.substr(6);
        // The length test keeps a lone quote mark from counting as both the opening and the
        // closing one.
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
            value = value.substr(1, value.size() - 2);
        auto color = RichText::ParseColor(value);
        if (!color) return false;
        style.color = color;
        outKind = TagKind::Color;
        return true;
    }
    if (tag.starts_with("size=")) {
        std::string_view value = tag.substr(5);
        int size = 0;
        auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), size);
        // The whole value must be a positive number that fits an int, so "12px", "0" and an
        // overflowing number leave the tag as plain text.
        if (error != std::errc() || end != value.data() + value.size() || size <= 0) return false;
        style.size = size;
        outKind = TagKind::Size;
        return true;
    }
    return false;
}

}  // namespace

std::optional<Color> RichText::ParseColor(std::string_view value) {
    auto channel = [](unsigned bits) { return static_cast<float>(bits & 0xff) / 255.0f; };
    if (!value.empty() && value.front() == '#') {
        std::string_view hex = value.substr(1);
        if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
        unsigned bits = 0;
        auto [end, error] = std::from_chars(hex.data(), hex.data() + hex.size(), bits, 16);
        if (error != std::errc() || end != hex.data() + hex.size()) return std::nullopt;
        // Six digits move up one byte and get full alpha, so both forms unpack alike: ff8000
        // becomes ff8000ff, giving about 1, 0.5, 0 and 1.
        if (hex.size() == 6) bits = (bits << 8) | 0xff;
        return Color(channel(bits >> 24), channel(bits >> 16), channel(bits >> 8), channel(bits));
    }
    for (const NamedColor& named : NamedColors)
        if (named.Name == value)
            return Color(channel(named.Rgb >> 16), channel(named.Rgb >> 8), channel(named.Rgb), 1);
    return std::nullopt;
}

std::vector<TextRun> RichText::Parse(std::string_view markup) {
    std::vector<TextRun> runs;
    std::vector<OpenTag> open;
    Style style;
    std::size_t textStart = 0;
    std::size_t at = 0;
    while (at < markup.size()) {
        // A '<' with no '>' after it is passed over as one ordinary character.
        std::size_t close = markup[at] == '<' ? markup.find('>', at + 1) : std::string_view::npos;
        if (close == std::string_view::npos) {
            ++at;
            continue;
        }
        std::string_view tag = markup.substr(at + 1, close - at - 1);
        Style next = style;
        bool isMarkup = false;
        if (tag.starts_with("/")) {
            auto kind = ClosingKind(tag.substr(1));
            // Only the innermost open tag of that kind closes; anything else is text.
            if (kind && !open.empty() && open.back().kind == *kind) {
                next = open.back().before;
                open.pop_back();
                isMarkup = true;
            }
        } else if (TagKind kind; ApplyOpening(tag, next, kind)) {
            // The saved style is still the one from before the tag, because ApplyOpening changed
            // only the copy.
            open.push_back({kind, style});
            isMarkup = true;
        }
        if (!isMarkup) {
            // textStart stays put, so the rejected tag becomes part of the next text appended.
            at = close + 1;
            continue;
        }
        // Has to happen before the style switches, as the text up to the tag belongs to the old
        // style.
        Append(runs, style, markup.substr(textStart, at - textStart));
        style = next;
        at = textStart = close + 1;
    }
    Append(runs, style, markup.substr(textStart));
    return runs;
}

std::string RichText::Strip(std::string_view markup) {
    std::string text;
    for (const TextRun& run : Parse(markup))
        text += run.Text;
    return text;
}

}  // namespace platform
