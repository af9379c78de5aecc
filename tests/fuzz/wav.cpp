// Sound files are read from packaged and downloaded content.
#include "platform/audio/WavFile.h"
#include "platform/log/Log.h"

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool quiet = [] {
        platform::Log::SetMinimumLevel(platform::LogLevel::Error);
        return true;
    }();
    (void)quiet;
    // Built with an explicit size, so null bytes inside the input reach the reader instead of
    // ending the text.
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    // The samples are read from the same stream, after ReadFormat has moved through it, and with
    // the format it returned.
    if (auto format = platform::WavFile::ReadFormat(in, "fuzz.wav"))
        (void)platform::WavFile::ReadPcm(in, *format, "fuzz.wav");
    return 0;
}
