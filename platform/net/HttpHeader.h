#pragma once
// One request or response header line.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

struct HttpHeader {
    std::string Name;
    std::string Value;

    /// "Name: value" as received (surrounding blanks and the line end dropped), or nothing for a line
    /// without a colon.
    static std::optional<HttpHeader> Parse(std::string_view line);
    /// Header names compare without regard to case.
    bool Is(std::string_view name) const;
    /// Names and tokens of header values ("identity", "gzip") compare without regard to case.
    static bool SameToken(std::string_view a, std::string_view b);
};

/// The value of a Content-Range header of a partial answer: "bytes START-END/TOTAL" (TOTAL may be "*").
struct HttpContentRange {
    std::int64_t Start = 0;
    std::int64_t End = 0;               // inclusive
    std::optional<std::int64_t> Total;  // none for "*"

    /// Nothing for anything else ("bytes */SIZE" of a refused range included) or an inconsistent range.
    static std::optional<HttpContentRange> Parse(std::string_view value);
};

}  // namespace platform
