#pragma once
// HTTP dates ("Sun, 06 Nov 1994 08:49:37 GMT") to and from seconds since the Unix epoch.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class HttpDate {
public:
    /// Any of the three date forms HTTP allows; nothing when the text is not a date.
    static std::optional<std::int64_t> Parse(std::string_view text);
    /// The preferred form, always in GMT.
    static std::string Format(std::int64_t unixSeconds);
};

}  // namespace platform
