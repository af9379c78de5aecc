/*
 * Splits header lines into name and value, compares names, and reads the numbers of a
 * Content-Range value. Malformed input comes back as an empty optional, not as an exception.
 */
#include "platform/net/HttpHeader.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace platform {
namespace {

// The casts matter: isspace is undefined for negative char values, which bytes above 127 can be.
std::string Trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return std::string(text);
}

}  // namespace

std::optional<HttpHeader> HttpHeader::Parse(std::string_view line) {
    // Only the first colon separates, so "Date: 08:49:37" keeps the colons of its value.
    const auto colon = line.find(':');
    if (colon == std::string_view::npos) return std::nullopt;
    return HttpHeader{Trim(line.substr(0, colon)), Trim(line.substr(colon + 1))};
}

bool HttpHeader::Is(std::string_view name) const {
    return SameToken(Name, name);
}

bool HttpHeader::SameToken(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

namespace {

// The whole text must be one non-negative number: empty text, "12x", a leading blank and a value
// beyond 64 bits all fail.
std::optional<std::int64_t> ParseCount(std::string_view text) {
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 0) return std::nullopt;
    return value;
}

}  // namespace

std::optional<HttpContentRange> HttpContentRange::Parse(std::string_view value) {
    constexpr std::string_view unit = "bytes ";
    if (!value.starts_with(unit)) return std::nullopt;
    value.remove_prefix(unit.size());
    const std::size_t dash = value.find('-');
    const std::size_t slash = value.find('/');
    // A dash after the slash would make the length computed below wrap around.
    if (dash == std::string_view::npos || slash == std::string_view::npos || dash > slash)
        return std::nullopt;
    const auto start = ParseCount(value.substr(0, dash));
    // For "100-199/500" the dash is at 3 and the slash at 7, so 3 characters are taken: "199".
    const auto end = ParseCount(value.substr(dash + 1, slash - dash - 1));
    if (!start || !end || *end < *start) return std::nullopt;
    HttpContentRange range{*start, *end, std::nullopt};
    const std::string_view total = value.substr(slash + 1);
    if (total != "*") {
        range.Total = ParseCount(total);
        // End is inclusive, so the total must exceed it: "0-99/100" passes, "0-99/99" does not.
        if (!range.Total || *range.Total <= *end) return std::nullopt;
    }
    return range;
}

}  // namespace platform
