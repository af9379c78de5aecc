// Every JSON text from outside (replies, settings, scene and prefab files) goes through this parser.
#include "platform/io/JsonParser.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    if (auto value = platform::JsonParser::Parse(text)) (void)value->dump();
    (void)platform::JsonParser::ParseOrdered(text);
    return 0;
}
