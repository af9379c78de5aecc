/*
 * Parses dates with libcurl and formats them with the C library, so only parsing depends on
 * libcurl being loadable.
 */
#include "platform/net/HttpDate.h"

#include "platform/net/CurlLibrary.h"

#include <cstdio>
#include <ctime>

namespace platform {

std::optional<std::int64_t> HttpDate::Parse(std::string_view text) {
    const CurlLibrary* curl = CurlLibrary::Get();
    if (!curl) return std::nullopt;
    // curl_getdate needs a terminating zero, which a string_view does not promise.
    std::string copy(text);
    const time_t seconds = curl->GetDate(copy.c_str(), nullptr);
    if (seconds == -1) return std::nullopt;
    return static_cast<std::int64_t>(seconds);
}

std::string HttpDate::Format(std::int64_t unixSeconds) {
    const time_t seconds = static_cast<time_t>(unixSeconds);
    std::tm parts{};
    gmtime_r(&seconds, &parts);
    // Names are fixed English tokens in HTTP, whatever the locale says.
    static const char* const days[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    char text[40];
    // tm_mon counts from 0 and tm_year from 1900: 784111777 has month 10 and year 94, giving "Sun,
    // 06 Nov 1994 08:49:37 GMT".
    std::snprintf(text, sizeof text, "%s, %02d %s %04d %02d:%02d:%02d GMT", days[parts.tm_wday],
                  parts.tm_mday, months[parts.tm_mon], parts.tm_year + 1900, parts.tm_hour, parts.tm_min,
                  parts.tm_sec);
    return text;
}

}  // namespace platform
