#pragma once
// UTF-8 decoding for text layout and drawing, which must agree on every character.
#include <cstddef>
#include <string_view>

namespace platform {

class Utf8 {
public:
    /// Decodes the character at text[at] and moves at past it; malformed bytes read as U+FFFD.
    static char32_t NextCodepoint(std::string_view text, std::size_t& at);
};

}  // namespace platform
