#pragma once
// A read of a URL as an asynchronous operation, so stepped routines can `co_await` it. file:// URLs are
// read from disk at once; http and https go through the engine's HTTP client and finish in a later
// frame, or within WaitBlocking for the readers that must not yield. Main thread only.
#include "platform/routine/AsyncOperation.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {
class HttpRequest;
}

class UrlRequest : public platform::AsyncOperation {
public:
    /// Starts reading url.
    static std::shared_ptr<UrlRequest> Get(const std::string& url);
    ~UrlRequest() override;

    bool IsDone() const override;
    float Progress() const override;

    /// Polls the transfer without yielding for at most `seconds` of real time; false (and the request
    /// aborted, with an error) when it did not finish.
    bool WaitBlocking(double seconds);

    const std::string& Url() const { return url_; }
    /// "" unless the read failed.
    const std::string& Error() const;
    /// The bytes received (empty on failure).
    const std::vector<std::uint8_t>& Bytes() const;
    /// The bytes as UTF-8 text, a leading byte-order mark dropped.
    std::string Text() const { return DecodeText(Bytes()); }

    /// UTF-8 text of bytes without a leading byte-order mark.
    static std::string DecodeText(const std::vector<std::uint8_t>& bytes);

private:
    explicit UrlRequest(std::string url) : url_(std::move(url)) {}

    std::string url_;
    std::string error_;
    std::vector<std::uint8_t> bytes_;
    std::shared_ptr<platform::HttpRequest> http_;  // set for http and https
};
