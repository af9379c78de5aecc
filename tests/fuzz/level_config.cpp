// One level's entry of the server's configuration reply.
#include "content/WebApiLevelConfig.h"
#include "platform/log/Log.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The static initialiser runs on the first input and is skipped afterwards, so the log level
    // is set before any parsing and holds for the whole process.
    static const bool quiet = [] {
        platform::Log::SetMinimumLevel(platform::LogLevel::Error);
        return true;
    }();
    (void)quiet;
    (void)WebApiLevelConfig::Parse(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
