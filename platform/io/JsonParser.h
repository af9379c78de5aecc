#pragma once
// Parses JSON texts without throwing: malformed input comes back as nothing plus the parser's message.
// Texts nested deeper than 512 arrays or objects are refused as malformed.
#include "platform/io/Json.h"

#include <optional>
#include <string>
#include <string_view>

namespace platform {

class JsonParser {
public:
    /// The value of text, or nothing with *error (when given) set to the reason and position.
    static std::optional<Json> Parse(std::string_view text, std::string* error = nullptr);
    static std::optional<OrderedJson> ParseOrdered(std::string_view text, std::string* error = nullptr);
};

}  // namespace platform
