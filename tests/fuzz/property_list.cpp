// Property lists come from packaged and downloaded files.
#include "platform/io/PropertyList.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    (void)platform::PropertyList::Parse(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
