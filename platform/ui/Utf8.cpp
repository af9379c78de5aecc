/*
 * Decodes one character per call, advancing the caller's index, which must be below text.size() on
 * entry.
 */
#include "platform/ui/Utf8.h"

namespace platform {

char32_t Utf8::NextCodepoint(std::string_view text, std::size_t& at) {
    auto byte = static_cast<unsigned char>(text[at++]);
    int extra = byte < 0x80           ? 0
                : (byte >> 5) == 0x6  ? 1
                : (byte >> 4) == 0xe  ? 2
                : (byte >> 3) == 0x1e ? 3
                                      : -1;
    if (extra < 0) return 0xfffd;
    // The mask drops the length bits: C3 A9 gives 3, then (3 << 6) | 0x29 = 0xE9.
    char32_t codepoint = extra == 0 ? byte : byte & (0x3f >> extra);
    for (int i = 0; i < extra; ++i) {
        if (at >= text.size() || (static_cast<unsigned char>(text[at]) & 0xc0) != 0x80) return 0xfffd;
        codepoint = (codepoint << 6) | (static_cast<unsigned char>(text[at++]) & 0x3f);
    }
    return codepoint;
}

}  // namespace platform
