#pragma once
// Checksums of the file toolkit: MD5 as upper-case hex (the form level lists carry) and CRC-32.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

class CryptUtils {
public:
    /// 32 upper-case hex digits.
    static std::string Md5(std::span<const std::uint8_t> bytes);
    /// The digest of the text's UTF-8 bytes.
    static std::string Md5(std::string_view text);
    /// The digest of a file, streamed; "" (logged) when it cannot be read.
    static std::string Md5FromFile(const std::string& path);
    /// Standard CRC-32; 0 for no bytes.
    static std::uint32_t CRC32(std::span<const std::uint8_t> bytes);
};
