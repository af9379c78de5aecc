// Server replies: header lines, content ranges and dates.
#include "platform/net/HttpDate.h"
#include "platform/net/HttpHeader.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The view carries its length and no terminating null, so the parsers must stop at size.
    std::string_view text(reinterpret_cast<const char*>(data), size);
    (void)platform::HttpHeader::Parse(text);
    (void)platform::HttpContentRange::Parse(text);
    // Seconds from an accepted date go straight to Format, which must cope with them.
    if (auto seconds = platform::HttpDate::Parse(text)) (void)platform::HttpDate::Format(*seconds);
    return 0;
}
