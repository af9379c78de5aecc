#pragma once
// A read of a URL as an asynchronous operation, so stepped routines can `co_await` it. file:// URLs are
// read from disk at once; other schemes fail with an error until the engine has an HTTP client (the
// blocking readers will then poll it for at most 10 s). Main thread only.
#include "platform/routine/AsyncOperation.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class UrlRequest : public platform::AsyncOperation {
public:
    /// Starts reading url.
    static std::shared_ptr<UrlRequest> Get(const std::string& url);

    bool IsDone() const override { return done_; }
    float Progress() const override { return done_ ? 1.0f : 0.0f; }

    const std::string& Url() const { return url_; }
    /// "" unless the read failed.
    const std::string& Error() const { return error_; }
    /// The bytes received (empty on failure).
    const std::vector<std::uint8_t>& Bytes() const { return bytes_; }
    /// The bytes as UTF-8 text, a leading byte-order mark dropped.
    std::string Text() const { return DecodeText(bytes_); }

    /// UTF-8 text of bytes without a leading byte-order mark.
    static std::string DecodeText(const std::vector<std::uint8_t>& bytes);

private:
    explicit UrlRequest(std::string url) : url_(std::move(url)) {}

    std::string url_;
    std::string error_;
    std::vector<std::uint8_t> bytes_;
    bool done_ = false;
};
