#include "platform/io/JsonParser.h"

namespace platform {
namespace {

// Deeper texts are refused before parsing: whatever walks a value later (dump, comparisons, the readers
// built on it) recurses once per level, and no file or reply of ours comes near this.
constexpr std::size_t kMaxDepth = 512;

// The position where text first nests deeper than kMaxDepth, or npos. Brackets inside strings do not
// count; the parser judges everything else.
std::size_t TooDeepAt(std::string_view text) {
    std::size_t depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            if (c == '\\') {
                ++i;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxDepth) return i;
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return std::string_view::npos;
}

template <class Value>
std::optional<Value> ParseAs(std::string_view text, std::string* error) {
    if (std::size_t at = TooDeepAt(text); at != std::string_view::npos) {
        if (error)
            *error = "nested deeper than " + std::to_string(kMaxDepth) + " levels at byte " + std::to_string(at);
        return std::nullopt;
    }
    try {
        return Value::parse(text);
    } catch (const nlohmann::json::exception& e) {
        if (error) *error = e.what();
        return std::nullopt;
    }
}

}  // namespace

std::optional<Json> JsonParser::Parse(std::string_view text, std::string* error) {
    return ParseAs<Json>(text, error);
}

std::optional<OrderedJson> JsonParser::ParseOrdered(std::string_view text, std::string* error) {
    return ParseAs<OrderedJson>(text, error);
}

}  // namespace platform
