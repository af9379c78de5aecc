#pragma once
// Checksums of the file toolkit: MD5 as upper-case hex (the form level lists carry) and CRC-32.
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class CryptUtils {
public:
    /// 32 upper-case hex digits.
    static std::string Md5(std::span<const std::uint8_t> bytes);
    /// The digest of the text's UTF-8 bytes.
    static std::string Md5(std::string_view text);
    /// The digest of a file, streamed; "" (logged) when it cannot be read.
    static std::string Md5FromFile(const std::string& path);
    using Md5Callback = std::function<void(const std::string& md5)>;
    /// Md5 on a worker thread watched by the node "__MD5Thread__"; onFinished runs on the main thread a
    /// frame or more later, then the watcher destroys itself.
    static void Md5Asyn(std::vector<std::uint8_t> bytes, Md5Callback onFinished);
    /// Md5FromFile on a worker thread, delivered the same way ("" when the file cannot be read).
    static void Md5FromFileAsyn(std::string path, Md5Callback onFinished);

    /// Standard CRC-32; 0 for no bytes.
    static std::uint32_t CRC32(std::span<const std::uint8_t> bytes);
};
