#pragma once
// One request or response header line.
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
};

}  // namespace platform
