#pragma once
// Reads XML property lists (<plist> with dict, array, string, integer, real, true, false, date, data).
#include "platform/io/PropertyListValue.h"

#include <optional>
#include <string>
#include <string_view>

namespace platform {

class PropertyList {
public:
    /// The root value of an XML property list, or nothing with *error (when given) saying what and where.
    /// Nesting deeper than 256 levels is refused rather than recursed into.
    static std::optional<PropertyListValue> Parse(std::string_view xml, std::string* error = nullptr);
};

}  // namespace platform
