#pragma once
// Downloads one file over HTTP into a folder, resuming an earlier failed attempt: the kept part is
// confirmed with If-Modified-Since (304) and the rest fetched with a range request (206). Reports progress
// and speed per 1 KiB read, can hold itself to a speed limit, fails when no response comes within the
// time-out, and classifies every failure into an error code.
//
// Start, Cancel and Abort are called on the caller's thread; the transfer and both callbacks run on a
// worker thread while the downloader's lock is held. Callers marshal scene work to the main thread.
#include "content/ContentDownload.h"
#include "platform/routine/Routine.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class HttpTransfer;
struct HttpResponseHead;
}  // namespace platform

class WebRequestDownload {
public:
    enum class ErrorCodeEnum {
        None = 0,
        Cancel = 1,
        NoResponse = 2,
        DownloadError = 3,
        TimeOut = 4,
        Abort = 5,
        NotFound = 6,
        Forbidden = 7,
        SpaceNotEnough = 8,
        FileMissing = 9,
        UnmatchedLength = 10,
    };
    static std::string_view ErrorCodeName(ErrorCodeEnum code);

    static constexpr int TIMEOUT_TIME = 30000;
    /// Bytes taken from the connection at once; written in one go and reported per 1 KiB.
    static constexpr std::size_t ReceiveSize = 64 * 1024;

    /// (downloader, bytes of this chunk, KiB/s since the request, progress 0..1)
    using NotifyCallback = std::function<void(WebRequestDownload&, std::int64_t, float, float)>;
    using ErrorCallback = std::function<void(WebRequestDownload&)>;

    explicit WebRequestDownload(std::string url);
    /// Stops a running download without callbacks, keeping its part for a later resume.
    ~WebRequestDownload();
    WebRequestDownload(const WebRequestDownload&) = delete;
    WebRequestDownload& operator=(const WebRequestDownload&) = delete;

    /// Downloads url + localFileName to rootPath/localFileName. fullLength is not used. speedLimit in KiB/s,
    /// 0 or less for none. A running download ends first with Abort.
    void Start(const std::string& root, const std::string& localFileName, std::int64_t fullLength,
               NotifyCallback notify, ErrorCallback error, std::int64_t speedLimit);
    /// A stepped routine: Start, then waits frame by frame until isDone. The downloader must outlive it.
    platform::Routine StartYield(std::string root, std::string localFileName, std::int64_t fullLength,
                                 NotifyCallback notify, ErrorCallback error, std::int64_t speedLimit);
    /// Marks a running download to end with Cancel at its next read; without one, marks done.
    void Cancel();
    /// Ends a running download with Abort.
    void Abort();

    float progress() const;
    std::int64_t length() const;
    void length(std::int64_t value);
    std::string localName() const;
    void localName(std::string value);
    std::string rootPath() const;
    void rootPath(std::string value);
    /// rootPath/localName, "" when either is empty.
    std::string fullName() const;
    /// Safe to poll from any thread without the lock.
    bool isDone() const { return isDone_; }
    void isDone(bool value) { isDone_ = value; }
    ErrorCodeEnum errorCode() const;
    std::int64_t completedSize() const;

    /// Milliseconds to wait for a response; TIMEOUT_TIME unless changed (tests).
    void SetTimeout(int milliseconds);

private:
    void Download(std::int64_t range);
    bool OnResponse(std::uint64_t run, bool ranged, bool conditional, const platform::HttpResponseHead& head);
    bool OnPartialResponse(bool ranged, const platform::HttpResponseHead& head);
    bool OnBody(std::uint64_t run, const std::uint8_t* data, std::size_t size);
    void OnEnd(std::uint64_t run, int end, const std::string& message);
    void OnFinish(std::int64_t lastRead);
    void OnFailed(ErrorCodeEnum code);
    void CloseContent();
    void AbandonRequest();
    std::string QuotedName() const;

    mutable std::recursive_mutex lock_obj_;
    std::string url_;
    std::string rootPath_;
    std::string localName_;
    std::chrono::steady_clock::time_point beginTime_;
    std::int64_t completedSize_ = 0;
    std::int64_t totalSize_ = 0;
    std::int64_t speedLimit_ = 0;
    int timeoutMs_ = TIMEOUT_TIME;
    ErrorCodeEnum errorCode_ = ErrorCodeEnum::None;
    std::atomic<bool> isDone_ = false;
    std::unique_ptr<ContentDownload> contentFile_;
    NotifyCallback onDownloadUpdate_;
    ErrorCallback onDownloadError_;

    bool restartedFromZero_ = false;  // a partial answer did not fit once this run: no second try
    std::uint64_t run_ = 0;           // names the current request; answers of abandoned ones are ignored
    std::unique_ptr<platform::HttpTransfer> request_;
    std::vector<std::unique_ptr<platform::HttpTransfer>> abandoned_;  // joined once their worker ended
};
