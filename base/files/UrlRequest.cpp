#include "base/files/UrlRequest.h"

#include "platform/io/FileBytes.h"

#include <string_view>

std::shared_ptr<UrlRequest> UrlRequest::Get(const std::string& url) {
    std::shared_ptr<UrlRequest> request(new UrlRequest(url));
    constexpr std::string_view kFileScheme = "file://";
    if (url.starts_with(kFileScheme)) {
        std::string path = url.substr(kFileScheme.size());
        std::optional<std::vector<std::uint8_t>> bytes = platform::FileBytes::ReadAll(path);
        if (bytes) {
            request->bytes_ = std::move(*bytes);
        } else {
            request->error_ = "Cannot read " + path;
        }
    } else {
        request->error_ = "No HTTP client to fetch " + url;
    }
    request->done_ = true;
    return request;
}

std::string UrlRequest::DecodeText(const std::vector<std::uint8_t>& bytes) {
    std::string text(bytes.begin(), bytes.end());
    if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
    return text;
}
