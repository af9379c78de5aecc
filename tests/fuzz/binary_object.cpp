// Stored binary object files may be damaged or planted.
#include "platform/io/BinaryObject.h"
#include "platform/io/Crc32.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    (void)platform::BinaryObject::Decode({data, size});
    // Planted files can carry a valid checksum: the same bytes with their CRC made right reach the reader
    // behind it.
    if (size < 4) return 0;
    std::vector<std::uint8_t> sealed(data, data + size);
    std::uint32_t crc = platform::Crc32::Of(std::span(sealed).first(size - 4));
    for (int i = 0; i < 4; ++i) sealed[size - 4 + i] = static_cast<std::uint8_t>(crc >> (8 * i));
    (void)platform::BinaryObject::Decode(sealed);
    return 0;
}
