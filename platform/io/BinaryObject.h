#pragma once
// A stored object: a type name and a JSON value in a compact, versioned, checksummed byte form.
// Layout (little-endian): "LTBO", u16 format version, u32 type-name length, the name, u64 payload
// length, the payload (CBOR of Value), u32 CRC-32 of everything before it.
#include "platform/io/Json.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace platform {

struct BinaryObject {
    static constexpr std::uint16_t FormatVersion = 1;

    std::string TypeName;
    Json Value;

    std::vector<std::uint8_t> Encode() const;

    /// Reads bytes without ever looking past their end. Truncated, padded, corrupted or unknown-version
    /// input gives nothing with *error (when given) saying why.
    static std::optional<BinaryObject> Decode(std::span<const std::uint8_t> bytes,
                                              std::string* error = nullptr);
};

}  // namespace platform
