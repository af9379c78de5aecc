/*
 * Wraps the platform's MD5 and CRC-32 functions and gives MD5 digests as upper-case hex text. The
 * asynchronous forms hand ThreadWatcher a job, both under the same name, that runs the matching
 * synchronous function and returns a Delivery, which passes the digest to the callback.
 */
#include "base/files/CryptUtils.h"

#include "base/files/ThreadWatcher.h"

#include "platform/io/Crc32.h"
#include "platform/io/Md5.h"
#include "platform/log/Log.h"

#include <algorithm>
#include <cctype>

namespace {
constexpr const char* kMd5WatcherName = "__MD5Thread__";

std::string Upper(std::string hex) {
    // The unsigned char parameter matters because toupper is undefined for negative values other
    // than EOF.
    std::ranges::transform(hex, hex.begin(),
                           [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return hex;
}
}  // namespace

std::string CryptUtils::Md5(std::span<const std::uint8_t> bytes) {
    return Upper(platform::Md5::Hex(bytes));
}

std::string CryptUtils::Md5(std::string_view text) {
    return Upper(platform::Md5::Hex(text));
}

// An empty result means the read failed, since even an empty file has a 32-digit digest.
std::string CryptUtils::Md5FromFile(const std::string& path) {
    std::optional<std::string> hex = platform::Md5::HexOfFile(path);
    if (!hex) {
        platform::Log::Error("Cannot read {} for its MD5", path);
        return {};
    }
    return Upper(std::move(*hex));
}

std::uint32_t CryptUtils::CRC32(std::span<const std::uint8_t> bytes) {
    return platform::Crc32::Of(bytes);
}

void CryptUtils::Md5Asyn(std::vector<std::uint8_t> bytes, Md5Callback onFinished) {
    // The job owns the moved bytes, so the caller need not keep a buffer alive.
    ThreadWatcher::Run(kMd5WatcherName, [bytes = std::move(bytes), onFinished = std::move(onFinished)] {
        std::string md5 = Md5(bytes);
        return ThreadWatcher::Delivery([md5, onFinished] {
            if (onFinished) onFinished(md5);
        });
    });
}

void CryptUtils::Md5FromFileAsyn(std::string path, Md5Callback onFinished) {
    ThreadWatcher::Run(kMd5WatcherName, [path = std::move(path), onFinished = std::move(onFinished)] {
        std::string md5 = Md5FromFile(path);
        // Captures by value, so the delivery does not depend on the job's local variables. A
        // failed read still reaches the callback, as an empty string.
        return ThreadWatcher::Delivery([md5, onFinished] {
            if (onFinished) onFinished(md5);
        });
    });
}
