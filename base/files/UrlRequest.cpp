/*
 * Picks the source by the URL's prefix and presents every outcome through the same accessors. A
 * file read or an unsupported URL is settled inside Get and leaves http_ null, which the accessors
 * take as finished, answering from bytes_ and error_. With http_ set they ask the transfer
 * instead, except that an error_ stored here comes first.
 */
#include "base/files/UrlRequest.h"

#include "platform/io/FileBytes.h"
#include "platform/net/HttpRequest.h"

#include <chrono>
#include <string_view>
#include <thread>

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
    } else if (url.starts_with("http://") || url.starts_with("https://")) {
        platform::HttpRequestDef def;
        def.Url = url;
        request->http_ = platform::HttpRequest::Send(std::move(def));
    } else {
        request->error_ = "Unsupported URL: " + url;
    }
    return request;
}

UrlRequest::~UrlRequest() = default;

bool UrlRequest::IsDone() const {
    return !http_ || http_->IsDone();
}

float UrlRequest::Progress() const {
    return http_ ? http_->Progress() : 1.0f;
}

// True means finished, not succeeded, so Error() still has to be checked. A request that is
// already done returns true even with zero seconds.
bool UrlRequest::WaitBlocking(double seconds) {
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!IsDone()) {
        if (std::chrono::steady_clock::now() >= end) {
            http_->Abort();
            error_ = "Timed out after " + std::to_string(static_cast<int>(seconds)) + " s: " + url_;
            return false;
        }
        // The caller holds the thread until this returns, so the transfer has to be driven from
        // here.
        platform::HttpRequest::PollAll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

const std::string& UrlRequest::Error() const {
    if (!error_.empty() || !http_) return error_;
    return http_->Error();
}

const std::vector<std::uint8_t>& UrlRequest::Bytes() const {
    static const std::vector<std::uint8_t> none;
    if (!http_) return bytes_;
    // Data of an unfinished or failed transfer is withheld; none is static, so the returned
    // reference stays valid.
    return http_->IsDone() && http_->Error().empty() ? http_->Data() : none;
}

std::string UrlRequest::DecodeText(const std::vector<std::uint8_t>& bytes) {
    std::string text(bytes.begin(), bytes.end());
    if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
    return text;
}
