#pragma once
// Asynchronous HTTP requests of the main thread: sent at once, advanced once per frame by the engine loop
// (Input phase), read by polling IsDone() or awaited by a stepped routine. HTTPS certificates are always
// verified. While the device reports no network, a request fails at once with an error instead of being sent.
//
// Main thread only.
#include "platform/net/HttpHeader.h"
#include "platform/routine/AsyncOperation.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct HttpRequestDef {
    std::string Method = "GET";  // GET or POST
    std::string Url;
    std::vector<HttpHeader> Headers;
    std::string Body;                       // sent as raw bytes with POST
    std::optional<std::int64_t> RangeFrom;  // bytes=N- when set
    long TimeoutMs = 0;                     // whole request; 0 waits without limit
};

class HttpRequest : public AsyncOperation {
public:
    /// Starts the request; it progresses from the next frame on.
    static std::shared_ptr<HttpRequest> Send(HttpRequestDef def);
    ~HttpRequest() override;
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;

    bool IsDone() const override { return done_; }
    float Progress() const override { return DownloadProgress(); }
    /// Received bytes over the announced length, 0..1 (0 while the length is unknown, 1 once done).
    float DownloadProgress() const;
    /// The final status code, 0 when no response arrived.
    int Status() const { return status_; }
    /// "" on success; the transport error, or "HTTP <status>" for a status of 400 or more.
    const std::string& Error() const { return error_; }
    const std::vector<std::uint8_t>& Data() const { return data_; }
    std::string Text() const { return std::string(data_.begin(), data_.end()); }
    /// The response header of that name (case-insensitive), if sent.
    std::optional<std::string> ResponseHeader(std::string_view name) const;

    /// Ends the request now as failed; nothing more arrives.
    void Abort();

    /// Advances every running request (the engine's frame system calls it; tests may too).
    static void PollAll();
    /// Joins the polling to the frame loop (done by the first request too).
    static void InstallPolling();

    struct Impl;

private:
    explicit HttpRequest(HttpRequestDef def);
    void Finish(std::string error);
    static std::size_t OnBodyBytes(char* data, std::size_t size, std::size_t count, void* user);
    static std::size_t OnHeaderLine(char* data, std::size_t size, std::size_t count, void* user);

    HttpRequestDef def_;
    std::unique_ptr<Impl> impl_;
    bool done_ = false;
    int status_ = 0;
    std::string error_;
    std::vector<std::uint8_t> data_;
    std::vector<HttpHeader> responseHeaders_;
    std::int64_t expectedLength_ = -1;
};

}  // namespace platform
