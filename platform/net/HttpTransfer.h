#pragma once
// One HTTP GET on a worker thread of its own, streamed to handlers as it arrives: the response head once
// the headers are in, then the body in reads of at most ReadSize bytes, then how it ended. HTTPS
// certificates are always verified. Handlers run on the worker thread; after Stop() none is called again.
//
// Never destroy a transfer from inside its handlers, nor while holding a lock they take: the destructor
// waits for the worker to end.
#include "platform/net/HttpHeader.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace platform {

struct HttpResponseHead {
    int Status = 0;
    std::int64_t ContentLength = -1;           // -1 when not announced
    std::optional<std::int64_t> LastModified;  // Unix seconds of Last-Modified, when sent and a date
    std::vector<HttpHeader> Headers;

    /// The value of the header of that name (case-insensitive), if sent.
    std::optional<std::string> Header(std::string_view name) const;
};

enum class HttpTransferEnd {
    Completed,    // the whole body arrived
    TimedOut,     // no response head within ResponseTimeoutMs
    Failed,       // a transport failure before or during the body (Message says which)
    Interrupted,  // Interrupt() was called: the owner asked it to end, and hears of it
};

struct HttpTransferDef {
    std::string Url;
    std::vector<HttpHeader> Headers;
    std::optional<std::int64_t> RangeFrom;  // bytes=N- when set
    long ResponseTimeoutMs = 30000;         // until the response head; the body may take longer
    std::size_t ReadSize = 1024;
    bool KeepAlive = true;
};

struct HttpTransferHandlers {
    /// False abandons the transfer: no body, no end report.
    std::function<bool(const HttpResponseHead&)> OnResponse;
    /// False abandons the transfer.
    std::function<bool(std::span<const std::uint8_t>)> OnBody;
    std::function<void(HttpTransferEnd, const std::string& message)> OnEnd;
};

class HttpTransfer {
public:
    /// Starts the worker at once.
    HttpTransfer(HttpTransferDef def, HttpTransferHandlers handlers);
    ~HttpTransfer();
    HttpTransfer(const HttpTransfer&) = delete;
    HttpTransfer& operator=(const HttpTransfer&) = delete;

    /// Asks the worker to stop; returns at once, and no handler is called again. Safe from any thread,
    /// also inside a handler.
    void Stop() { stopped_ = true; }
    /// Asks the worker to end soon, also while the body stalls, and to report it as Interrupted.
    void Interrupt() { interrupted_ = true; }
    /// The worker has ended (joining it no longer waits).
    bool Finished() const { return finished_; }

private:
    void Run();

    HttpTransferDef def_;
    HttpTransferHandlers handlers_;
    std::atomic<bool> stopped_ = false;
    std::atomic<bool> interrupted_ = false;
    std::atomic<bool> finished_ = false;
    std::thread worker_;
};

}  // namespace platform
