/*
 * Fetches one file over HTTP on a worker thread and carries on from a part kept by an earlier
 * attempt. Start opens the content file and sends an unranged request; the status then decides
 * whether the body is taken whole, the rest is asked for by range, or the run fails. Body pieces
 * are written and reported until OnEnd leads to OnFinish or OnFailed, which close the file and set
 * isDone_ last. All of this state is shared under one recursive lock, and run_ tells answers to
 * the current request from those of earlier ones.
 */
#include "content/WebRequestDownload.h"

#include "platform/device/Device.h"
#include "platform/log/Log.h"
#include "platform/net/HttpDate.h"
#include "platform/net/HttpTransfer.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <thread>

using platform::Log;

namespace {

// A full disk and an exhausted user quota both count as lack of space; other write errors become
// DownloadError.
bool IsDiskFull(int error) {
    return error == ENOSPC || error == EDQUOT;
}

}  // namespace

// Used for log lines. A value outside the enum falls through the switch and gives "Unknown".
std::string_view WebRequestDownload::ErrorCodeName(ErrorCodeEnum code) {
    switch (code) {
        case ErrorCodeEnum::None:
            return "None";
        case ErrorCodeEnum::Cancel:
            return "Cancel";
        case ErrorCodeEnum::NoResponse:
            return "NoResponse";
        case ErrorCodeEnum::DownloadError:
            return "DownloadError";
        case ErrorCodeEnum::TimeOut:
            return "TimeOut";
        case ErrorCodeEnum::Abort:
            return "Abort";
        case ErrorCodeEnum::NotFound:
            return "NotFound";
        case ErrorCodeEnum::Forbidden:
            return "Forbidden";
        case ErrorCodeEnum::SpaceNotEnough:
            return "SpaceNotEnough";
        case ErrorCodeEnum::FileMissing:
            return "FileMissing";
        case ErrorCodeEnum::UnmatchedLength:
            return "UnmatchedLength";
    }
    return "Unknown";
}

WebRequestDownload::WebRequestDownload(std::string url) : url_(std::move(url)) {}

// Clearing the callbacks and raising run_ under the lock means a worker that gets the lock
// afterwards finds its run number outdated and returns without touching the content file or
// calling out.
WebRequestDownload::~WebRequestDownload() {
    {
        std::lock_guard lock(lock_obj_);
        onDownloadUpdate_ = nullptr;
        onDownloadError_ = nullptr;
        ++run_;
        // A run still open is marked Failed before its file is closed, the same order OnFailed
        // keeps.
        if (contentFile_ && !isDone_) contentFile_->state = ContentDownload::ContentStateEnum::Failed;
        CloseContent();
        // Moves the current transfer into abandoned_, so the clear after this block destroys it
        // together with the older ones.
        AbandonRequest();
    }
    // Outside the lock: a worker waiting for it sees its run is over and ends.
    abandoned_.clear();
}

// Every early exit goes through OnFailed, so the error callback runs on the caller's thread,
// before Start returns, when there is no destination or no network.
void WebRequestDownload::Start(const std::string& root, const std::string& localFileName, std::int64_t,
                               NotifyCallback notify, ErrorCallback error, std::int64_t speedLimit) {
    // A desktop has no screen-sleep or background switch to hold; the transfer runs on its own thread.
    const bool reachable =
        platform::Device::InternetReachability() != platform::NetworkReachability::NotReachable;
    std::lock_guard lock(lock_obj_);
    // Must come before the fields below are replaced: the old run reports its Abort through its
    // own callback and under its own name. It also sets isDone_, which is cleared again further
    // down.
    Abort();
    rootPath_ = root;
    localName_ = localFileName;
    speedLimit_ = speedLimit;
    onDownloadUpdate_ = std::move(notify);
    onDownloadError_ = std::move(error);
    isDone_ = false;
    errorCode_ = ErrorCodeEnum::None;
    completedSize_ = 0;
    totalSize_ = 0;
    if (fullName().empty()) {
        Log::Error("WebRequestDownload - " + QuotedName() + " download failed!\nMessage:no destination");
        OnFailed(ErrorCodeEnum::NoResponse);
        return;
    }
    // Gives the new run its one allowed restart in OnPartialResponse.
    restartedFromZero_ = false;
    // Offline, the kept part of an earlier attempt is left untouched for a later resume.
    if (!reachable) {
        Log::Error("WebRequestDownload - " + QuotedName() +
                   " download failed!\nMessage:network not reachable");
        OnFailed(ErrorCodeEnum::NoResponse);
        return;
    }
    contentFile_ = std::make_unique<ContentDownload>(fullName(), false);
    // The first request is unranged even when a part was kept. If a date is stored with that part,
    // the server is first asked whether the file has changed, and a 304 leads to the ranged
    // request.
    Download(0);
}

// The strings and callbacks are taken by value so that the coroutine owns them; references could
// dangle once it is suspended.
platform::Routine WebRequestDownload::StartYield(std::string root, std::string localFileName,
                                                 std::int64_t fullLength, NotifyCallback notify,
                                                 ErrorCallback error, std::int64_t speedLimit) {
    Start(root, localFileName, fullLength, std::move(notify), std::move(error), speedLimit);
    co_await platform::Wait::Until([this] { return isDone(); });
}

// Sends one request, for the whole file when range is 0 or for the bytes from range onwards. It is
// called from Start and also from inside the response handlers, which already hold the lock; the
// recursive mutex permits that.
void WebRequestDownload::Download(std::int64_t range) {
    std::lock_guard lock(lock_obj_);
    // Only transfers whose worker has ended are destroyed here. When a response handler calls
    // this, its own transfer is still running and must outlive the call.
    std::erase_if(abandoned_, [](const auto& transfer) { return transfer->Finished(); });
    AbandonRequest();
    beginTime_ = std::chrono::steady_clock::now();
    platform::HttpTransferDef def;
    // The two parts are joined as they are, with no separator added, so url_ has to end with
    // whatever must stand before the file name.
    def.Url = url_ + localName_;
    // The range offsets and the final size check count the bytes of the stored file, which a
    // compressed body would not match.
    def.Headers.push_back({"Accept-Encoding", "identity"});
    const bool ranged = range > 0;
    bool conditional = false;
    if (ranged) {
        // No date condition is sent with a range; OnPartialResponse compares the Last-Modified
        // dates itself.
        def.RangeFrom = range;
    } else if (contentFile_ && contentFile_->lastModified) {
        const std::int64_t seconds = ContentDownload::UnixSecondsFromTicks(*contentFile_->lastModified);
        def.Headers.push_back({"If-Modified-Since", platform::HttpDate::Format(seconds)});
        conditional = true;
    }
    def.ResponseTimeoutMs = timeoutMs_;
    // Received in large pieces and written once each; progress is still reported per 1 KiB read.
    def.ReadSize = ReceiveSize;
    def.KeepAlive = false;
    // The handlers keep this number by value. Once run_ moves on, whatever they still deliver is
    // ignored.
    const std::uint64_t run = ++run_;
    try {
        // The handlers take the lock held here, so a worker that answers at once waits until
        // request_ is set and the caller has let go.
        request_ = std::make_unique<platform::HttpTransfer>(
            std::move(def), platform::HttpTransferHandlers{
                                [this, run, ranged, conditional](const platform::HttpResponseHead& head) {
                                    return OnResponse(run, ranged, conditional, head);
                                },
                                [this, run](std::span<const std::uint8_t> bytes) {
                                    return OnBody(run, bytes.data(), bytes.size());
                                },
                                [this, run](platform::HttpTransferEnd end, const std::string& message) {
                                    OnEnd(run, static_cast<int>(end), message);
                                }});
    } catch (const std::exception& error) {
        Log::Error("WebRequestDownload - " + QuotedName() + " download failed!\nMessage:" + error.what());
        // AbandonRequest has already emptied request_, so a constructor that throws leaves no
        // transfer behind and the run ends as NoResponse.
        OnFailed(ErrorCodeEnum::NoResponse);
    }
}

// Returns true only when the body that follows should be written. On false the run has failed,
// been replaced by a new request, or was already outdated.
bool WebRequestDownload::OnResponse(std::uint64_t run, bool ranged, bool conditional,
                                    const platform::HttpResponseHead& head) {
    std::lock_guard lock(lock_obj_);
    if (run != run_ || !contentFile_) return false;
    // Cleared first, so a response without the header does not inherit the date of the previous
    // one.
    contentFile_->responseLastModified.reset();
    if (head.LastModified)
        contentFile_->responseLastModified = ContentDownload::TicksFromUnixSeconds(*head.LastModified);
    const std::int64_t contentLength = head.ContentLength;
    // Checked before the switch, because a 200 empties the file: a body refused for its encoding
    // must not cost the kept part.
    if (head.Status == 200 || head.Status == 206) {
        // The request asked for the bytes as stored; a compressed body saved as the file would be wrong.
        const auto encoding = head.Header("Content-Encoding");
        if (encoding && !platform::HttpHeader::SameToken(*encoding, "identity")) {
            Log::Error("WebRequestDownload - " + QuotedName() +
                       " download failed!\nMessage:the server sent the body with Content-Encoding " +
                       *encoding);
            OnFailed(ErrorCodeEnum::DownloadError);
            return false;
        }
    }
    switch (head.Status) {
        case 200:
            // A full body starts the file over: appending it after a kept part (or over the head of an
            // older, longer file) would leave a mix of two downloads.
            if (!contentFile_->RestartFromZero()) {
                Log::Error("WebRequestDownload - rs.FS==null  " + localName_);
                OnFailed(ErrorCodeEnum::DownloadError);
                return false;
            }
            totalSize_ = std::max<std::int64_t>(contentLength, 0);  // 0: unknown, the transfer's end decides
            return true;
        case 206:
            return OnPartialResponse(ranged, head);
        case 304:
            // A ranged request carries no If-Modified-Since, so a 304 is no valid answer to it.
            if (ranged) {
                OnFailed(ErrorCodeEnum::Abort);
            } else if (!conditional) {
                // Nothing was asked to be compared, so asking again would only get the same answer.
                Log::Error(
                    "WebRequestDownload - " + QuotedName() +
                    " download failed!\nMessage:304 Not Modified to a request without If-Modified-Since");
                OnFailed(ErrorCodeEnum::NoResponse);
            } else {
                // The kept part is still current, so only the rest is requested. Download raises
                // run_, which makes the remaining callbacks of this request outdated.
                Download(contentFile_->lastTimeCompletedLength);
            }
            return false;
        case 404:
            OnFailed(ErrorCodeEnum::NotFound);
            return false;
        case 403:
            OnFailed(ErrorCodeEnum::Forbidden);
            return false;
        default:
            OnFailed(ErrorCodeEnum::NoResponse);
            return false;
    }
}

// Accepts a 206 only if it fits exactly behind the kept part. Otherwise it starts the whole file
// over once, and fails if that is not possible or has been done already.
bool WebRequestDownload::OnPartialResponse(bool ranged, const platform::HttpResponseHead& head) {
    const auto contentRange = head.Header("Content-Range");
    const auto range = contentRange ? platform::HttpContentRange::Parse(*contentRange) : std::nullopt;
    // For example, with 300 bytes kept, "bytes 300-999/1000" and a Content-Length of 700 fit: the
    // start is 300, 999 + 1 equals the total and 999 - 300 + 1 is 700. The two dates must also be
    // present and equal.
    const std::int64_t kept = ranged ? contentFile_->lastTimeCompletedLength : 0;
    // The answer must be the rest of the very file the kept part came from, up to its end.
    const bool continues =
        range && range->Start == kept && (!range->Total || range->End + 1 == *range->Total) &&
        (head.ContentLength < 0 || head.ContentLength == range->End - range->Start + 1) &&
        (!ranged ||
         (contentFile_->lastModified && contentFile_->responseLastModified == contentFile_->lastModified));
    if (continues) {
        totalSize_ = range->Total ? *range->Total : range->End + 1;
        return true;
    }
    // An unranged request never asked for a part, and a second misfit in the same run would
    // otherwise restart again and again.
    if (!ranged || restartedFromZero_) {
        Log::Error("WebRequestDownload - " + QuotedName() + " download failed!\nMessage:a partial answer (" +
                   contentRange.value_or("no Content-Range") + ") that does not fit the request");
        OnFailed(ErrorCodeEnum::DownloadError);
        return false;
    }
    Log::Warning("WebRequestDownload - " + QuotedName() + ": the partial answer (" +
                 contentRange.value_or("no Content-Range") +
                 ") does not continue the kept part; downloading the whole file again");
    restartedFromZero_ = true;
    if (!contentFile_->RestartFromZero()) {
        Log::Error("WebRequestDownload - rs.FS==null  " + localName_);
        OnFailed(ErrorCodeEnum::DownloadError);
        return false;
    }
    // Without a stored date the next request is unconditional, so the server has no reason to
    // answer 304 and send the run back to the discarded part.
    contentFile_->lastModified.reset();
    Download(0);
    return false;
}

// Writes one received piece, then reports it in slices. The update callback runs on the worker
// with the lock held; calls back into the downloader from there work because the mutex is
// recursive, while other threads wait.
bool WebRequestDownload::OnBody(std::uint64_t run, const std::uint8_t* data, std::size_t size) {
    std::lock_guard lock(lock_obj_);
    if (run != run_ || !contentFile_) return false;
    // Tested before writing, so a piece that arrives after Cancel is dropped.
    if (contentFile_->state == ContentDownload::ContentStateEnum::Canceling) {
        OnFailed(ErrorCodeEnum::Cancel);
        return false;
    }
    if (!contentFile_->HasStream()) Log::Error("WebRequestDownload - rs.FS==null  " + localName_);
    if (const int error = contentFile_->Write({data, size}); error != 0) {
        Log::Error("WebRequestDownload - " + QuotedName() +
                   " download failed!\nMessage:" + std::strerror(error));
        // Lack of space gets its own code so that a caller can tell it from a connection or file
        // error.
        OnFailed(IsDiskFull(error) ? ErrorCodeEnum::SpaceNotEnough : ErrorCodeEnum::DownloadError);
        return false;
    }
    // One report, and the speed limit's pause, per 1 KiB read.
    for (std::size_t offset = 0; offset < size; offset += ContentDownload::BUFFER_SIZE) {
        const auto bytes =
            static_cast<std::int64_t>(std::min<std::size_t>(ContentDownload::BUFFER_SIZE, size - offset));
        completedSize_ += bytes;
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - beginTime_).count();
        // The average in KiB/s since this request began: 2097152 bytes after 4 seconds are 2048
        // KiB, so 512. The lower bound on the time prevents a division by zero on the first slice.
        const float speed = static_cast<float>(completedSize_ * 0.0009765625 / std::max(seconds, 1e-6));
        // As the speed is an average, each pause lowers it. With a limit of 100, 150 KiB in one
        // second is too fast, and pauses follow until the elapsed time brings the figure down to
        // the limit.
        if (speedLimit_ > 0 && speed > speedLimit_)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        if (onDownloadUpdate_) onDownloadUpdate_(*this, bytes, speed, progress());
    }
    return true;
}

// Handles the end of a transfer whose run is still current. If a handler has already failed or
// replaced the run, run_ has changed and nothing is reported twice.
void WebRequestDownload::OnEnd(std::uint64_t run, int end, const std::string& message) {
    std::lock_guard lock(lock_obj_);
    if (run != run_ || !contentFile_) return;
    switch (static_cast<platform::HttpTransferEnd>(end)) {
        case platform::HttpTransferEnd::Completed:
            OnFinish(0);
            if (onDownloadUpdate_) onDownloadUpdate_(*this, 0, 0.0f, 1.0f);
            return;
        case platform::HttpTransferEnd::TimedOut:
            OnFailed(ErrorCodeEnum::TimeOut);
            return;
        case platform::HttpTransferEnd::Failed:
            Log::Error("WebRequestDownload - " + QuotedName() + " download failed!\nMessage:" + message);
            OnFailed(ErrorCodeEnum::DownloadError);
            return;
        case platform::HttpTransferEnd::Interrupted:  // only Cancel interrupts
            OnFailed(ErrorCodeEnum::Cancel);
            return;
    }
}

// Judges the result by the file on disk: it must exist, must not be empty, and must have the
// announced size if one is known.
void WebRequestDownload::OnFinish(std::int64_t) {
    std::lock_guard lock(lock_obj_);
    contentFile_->state = ContentDownload::ContentStateEnum::Completed;
    // The file is closed before its size is read, so buffered bytes cannot be missing from the
    // count.
    CloseContent();
    AbandonRequest();
    const std::string path = fullName();
    std::error_code error;
    if (!std::filesystem::exists(path, error)) {
        errorCode_ = ErrorCodeEnum::FileMissing;
        if (onDownloadError_) onDownloadError_(*this);
    } else {
        const auto size = static_cast<std::int64_t>(std::filesystem::file_size(path, error));
        // With 1000 bytes announced, a file of 900 is UnmatchedLength. With totalSize_ at 0 only
        // an empty file is refused.
        if (size == 0 || (totalSize_ != 0 && size != totalSize_)) {
            errorCode_ = ErrorCodeEnum::UnmatchedLength;
            if (onDownloadError_) onDownloadError_(*this);
        }
    }
    // Set after the error code and the error callback, so a thread polling isDone finds the
    // outcome settled.
    isDone_ = true;
}

// The common end of a failed run. The state is set before the file is closed, and the request is
// abandoned before the callback, so the callback sees a downloader with no open file or active
// transfer.
void WebRequestDownload::OnFailed(ErrorCodeEnum code) {
    Log::Error("OnFailed: " + std::string(ErrorCodeName(code)));
    std::lock_guard lock(lock_obj_);
    if (contentFile_) contentFile_->state = ContentDownload::ContentStateEnum::Failed;
    CloseContent();
    AbandonRequest();
    errorCode_ = code;
    Log::Error(url_ + localName_ + "\n==>ERROR_CODE:" + std::string(ErrorCodeName(code)));
    if (onDownloadError_) onDownloadError_(*this);
    isDone_ = true;
}

std::string WebRequestDownload::QuotedName() const {
    return "\"" + localName_ + "\"";
}

// Passes on the date of the latest response, which is empty if that response had none, and drops
// the object. A missing contentFile_ makes the handlers ignore further answers.
void WebRequestDownload::CloseContent() {
    if (!contentFile_) return;
    contentFile_->Close(contentFile_->responseLastModified);
    contentFile_.reset();
}

// Stops the current transfer without destroying it. This often runs on that transfer's own worker,
// which cannot wait for itself, so the object is parked in abandoned_ for Download or the
// destructor to release.
void WebRequestDownload::AbandonRequest() {
    // Raised even without a request, so handlers created earlier are outdated in either case.
    ++run_;
    if (!request_) return;
    request_->Stop();
    abandoned_.push_back(std::move(request_));
}

// Only asks for the end: the worker notices the state or the interruption and reports Cancel
// itself.
void WebRequestDownload::Cancel() {
    std::lock_guard lock(lock_obj_);
    if (contentFile_ && !isDone_) {
        contentFile_->state = ContentDownload::ContentStateEnum::Canceling;
        // The next read ends it; a body that stalls has no next read, so the transfer is woken too.
        if (request_) request_->Interrupt();
    } else {
        // Nothing is running that could finish, so a routine waiting on isDone is released here.
        isDone_ = true;
    }
}

// Ends the run at once on the calling thread, error callback included. A run already marked
// Canceling is not turned into an Abort.
void WebRequestDownload::Abort() {
    std::lock_guard lock(lock_obj_);
    if (contentFile_ && !isDone_ && contentFile_->state == ContentDownload::ContentStateEnum::Downloading)
        OnFailed(ErrorCodeEnum::Abort);
}

// Counts the kept part as done: 300 bytes kept and 200 received of 1000 give 0.5. While the total
// is unknown the result is 0.
float WebRequestDownload::progress() const {
    std::lock_guard lock(lock_obj_);
    if (totalSize_ <= 0) return 0.0f;
    const std::int64_t kept = contentFile_ ? contentFile_->lastTimeCompletedLength : 0;
    return static_cast<float>(static_cast<double>(completedSize_ + kept) / static_cast<double>(totalSize_));
}

std::int64_t WebRequestDownload::length() const {
    std::lock_guard lock(lock_obj_);
    return totalSize_;
}
// A 200 or an accepted 206 overwrites this value, and OnFinish compares the file's size with it.
void WebRequestDownload::length(std::int64_t value) {
    std::lock_guard lock(lock_obj_);
    totalSize_ = value;
}
std::string WebRequestDownload::localName() const {
    std::lock_guard lock(lock_obj_);
    return localName_;
}
void WebRequestDownload::localName(std::string value) {
    std::lock_guard lock(lock_obj_);
    localName_ = std::move(value);
}
std::string WebRequestDownload::rootPath() const {
    std::lock_guard lock(lock_obj_);
    return rootPath_;
}
void WebRequestDownload::rootPath(std::string value) {
    std::lock_guard lock(lock_obj_);
    rootPath_ = std::move(value);
}
// Takes the lock again when called from Start or OnFinish, which already hold it.
std::string WebRequestDownload::fullName() const {
    std::lock_guard lock(lock_obj_);
    if (rootPath_.empty() || localName_.empty()) return "";
    return (std::filesystem::path(rootPath_) / localName_).string();
}
WebRequestDownload::ErrorCodeEnum WebRequestDownload::errorCode() const {
    std::lock_guard lock(lock_obj_);
    return errorCode_;
}
// Bytes received since Start, without the part kept from an earlier attempt.
std::int64_t WebRequestDownload::completedSize() const {
    std::lock_guard lock(lock_obj_);
    return completedSize_;
}
// Read when a request is built, so a change affects the next request and not the one in progress.
void WebRequestDownload::SetTimeout(int milliseconds) {
    std::lock_guard lock(lock_obj_);
    timeoutMs_ = milliseconds;
}
