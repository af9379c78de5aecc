#pragma once
// Rich-text markup of labels: <color=NAME|#RRGGBB|#RRGGBBAA>…</color>, <b>…</b>, <i>…</i> and
// <size=N>…</size>, nested. A tag that is not one of these, or a closing tag that matches no open tag, is
// ordinary text; a tag left open applies to the end.
#include "platform/math/Color.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

/// A stretch of text with one style. Text is UTF-8.
struct TextRun {
    std::string Text;
    std::optional<platform::Color> Color;
    bool Bold = false;
    bool Italic = false;
    std::optional<int> Size;
};

class RichText {
public:
    /// Runs in order; neighbouring runs differ in style. Empty text gives no runs.
    static std::vector<TextRun> Parse(std::string_view markup);
    /// The text without markup.
    static std::string Strip(std::string_view markup);
    /// A colour name the markup knows ("red") or #RRGGBB / #RRGGBBAA.
    static std::optional<platform::Color> ParseColor(std::string_view value);
};

}  // namespace platform
