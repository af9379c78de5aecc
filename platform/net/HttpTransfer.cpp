/*
 * Runs one transfer on its own worker thread and hands the response head, the body pieces and the
 * end to the handlers, which are called on that thread. The constructor starts Run, which blocks
 * inside curl while the callbacks work on a shared Session. The owner acts on it through the
 * atomic flags stopped_ and interrupted_, which the callbacks check. After a stop, or once a
 * handler has refused to go on, OnEnd is not called.
 */
#include "platform/net/HttpTransfer.h"

#include "platform/net/CurlLibrary.h"
#include "platform/net/HttpDate.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>

namespace platform {

namespace {

// What the curl callbacks of one transfer share.
struct Session {
    const CurlLibrary* Curl = nullptr;
    CURL* Easy = nullptr;
    const HttpTransferHandlers* Handlers = nullptr;
    const std::atomic<bool>* Stopped = nullptr;
    const std::atomic<bool>* Interrupted = nullptr;
    // A steady clock, so setting the system time does not disturb the timeout.
    std::chrono::steady_clock::time_point Begin;
    long ResponseTimeoutMs = 0;
    HttpResponseHead Head;
    // Set just before OnResponse is called; the response timeout no longer applies after that.
    bool Responded = false;
    bool Abandoned = false;  // a handler said stop
    bool TimedOut = false;
    bool WasInterrupted = false;

    // Called at the blank line that ends a header block; interim and followed answers are skipped.
    bool DeliverHead() {
        long status = 0;
        Curl->EasyGetinfo(Easy, CURLINFO_RESPONSE_CODE, &status);
        if (status < 200) return true;
        // curl follows a redirect itself (CURLINFO_REDIRECT_URL stays empty while it does); when it may
        // not, the transfer ends with its error.
        if (status >= 300 && status < 400 && status != 304 && Head.Header("Location")) return true;
        // Final answers get here, among them 304 and a 3xx without a Location, where curl has
        // nothing to follow.
        Head.Status = static_cast<int>(status);
        Responded = true;
        if (*Stopped || !Handlers->OnResponse(Head)) {
            Abandoned = true;
            return false;
        }
        return true;
    }
};

size_t OnHeaderLine(char* data, size_t size, size_t count, void* user) {
    auto* session = static_cast<Session*>(user);
    const std::string_view line(data, size * count);
    if (line.starts_with("HTTP/")) {
        // Each status line starts a fresh head, so no header of a redirect mixes with those of the
        // final answer.
        session->Head = HttpResponseHead{};
    } else if (line == "\r\n" || line == "\n") {
        // Returning fewer bytes than received makes curl end the transfer.
        if (!session->DeliverHead()) return 0;
    } else if (std::optional<HttpHeader> parsed = HttpHeader::Parse(line)) {
        HttpHeader header = std::move(*parsed);
        if (header.Is("Content-Length"))
            session->Head.ContentLength = std::strtoll(header.Value.c_str(), nullptr, 10);
        if (header.Is("Last-Modified")) session->Head.LastModified = HttpDate::Parse(header.Value);
        session->Head.Headers.push_back(std::move(header));
    }
    return size * count;
}

size_t OnBodyBytes(char* data, size_t size, size_t count, void* user) {
    auto* session = static_cast<Session*>(user);
    const size_t length = size * count;
    // Stopped is tested first, so a stop already visible here keeps the handler from being called.
    // The data lies in curl's buffer and is valid only during the call; OnBody must copy what it
    // wants to keep.
    if (*session->Stopped ||
        !session->Handlers->OnBody({reinterpret_cast<const std::uint8_t*>(data), length})) {
        session->Abandoned = true;
        return CURL_WRITEFUNC_ERROR;
    }
    return length;
}

// A non-zero return aborts the transfer with the same curl code whatever the cause, so the flag
// set beforehand tells Run which it was.
int OnProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto* session = static_cast<Session*>(user);
    if (*session->Stopped) {
        session->Abandoned = true;
        return 1;
    }
    // curl calls this at least once a second also while no byte arrives, so a stalled body ends too.
    if (*session->Interrupted) {
        session->WasInterrupted = true;
        return 1;
    }
    // With 5000 ms and no head yet, the transfer ends at the first call after 5 s, which may be
    // about a second late.
    if (!session->Responded && session->ResponseTimeoutMs > 0) {
        const auto waited = std::chrono::steady_clock::now() - session->Begin;
        if (waited >= std::chrono::milliseconds(session->ResponseTimeoutMs)) {
            session->TimedOut = true;
            return 1;
        }
    }
    return 0;
}

}  // namespace

std::optional<std::string> HttpResponseHead::Header(std::string_view name) const {
    for (const HttpHeader& header : Headers)
        if (header.Is(name)) return header.Value;
    return std::nullopt;
}

HttpTransfer::HttpTransfer(HttpTransferDef def, HttpTransferHandlers handlers)
    : def_(std::move(def)), handlers_(std::move(handlers)) {
    // Started in the body, when def_ and handlers_ are already initialised for Run to use.
    worker_ = std::thread([this] { Run(); });
}

HttpTransfer::~HttpTransfer() {
    Stop();
    // Waits until Run has returned, as it uses this object's members. A handler must not destroy
    // the transfer, since the worker would then be joining itself.
    if (worker_.joinable()) worker_.join();
}

void HttpTransfer::Run() {
    Session session;
    session.Handlers = &handlers_;
    session.Stopped = &stopped_;
    session.Interrupted = &interrupted_;
    session.ResponseTimeoutMs = def_.ResponseTimeoutMs;
    // Taken before libcurl loads, so a slow first load counts towards the response timeout.
    session.Begin = std::chrono::steady_clock::now();
    // Loaded here, on the worker, so the first download does not stall a frame while libcurl loads.
    session.Curl = CurlLibrary::Get();
    if (!session.Curl) {
        if (!stopped_) handlers_.OnEnd(HttpTransferEnd::Failed, CurlLibrary::Missing);
        // Set last on every way out: whoever sees it true knows that no handler call is still to
        // come.
        finished_ = true;
        return;
    }
    const CurlLibrary& curl = *session.Curl;
    CURL* easy = curl.EasyInit();
    if (!easy) {
        if (!stopped_) handlers_.OnEnd(HttpTransferEnd::Failed, "could not create the request");
        finished_ = true;
        return;
    }
    session.Easy = easy;
    curl_slist* headers = nullptr;
    for (const HttpHeader& header : def_.Headers)
        headers = curl.SlistAppend(headers, (header.Name + ": " + header.Value).c_str());
    // The header asks the server to close the connection; CURLOPT_FORBID_REUSE below closes it on
    // our side.
    if (!def_.KeepAlive) headers = curl.SlistAppend(headers, "Connection: close");
    const std::string range = def_.RangeFrom ? std::to_string(*def_.RangeFrom) + "-" : "";

    curl.ApplyCommonOptions(easy, def_.Url);
    curl.EasySetopt(easy, CURLOPT_HTTPHEADER, headers);
    if (!range.empty()) curl.EasySetopt(easy, CURLOPT_RANGE, range.c_str());
    if (!def_.KeepAlive) curl.EasySetopt(easy, CURLOPT_FORBID_REUSE, 1L);
    if (def_.ResponseTimeoutMs > 0) curl.EasySetopt(easy, CURLOPT_CONNECTTIMEOUT_MS, def_.ResponseTimeoutMs);
    // curl accepts no buffer below 1024 bytes, so a ReadSize of 100 is raised to that.
    curl.EasySetopt(easy, CURLOPT_BUFFERSIZE, static_cast<long>(std::max<std::size_t>(def_.ReadSize, 1024)));
    curl.EasySetopt(easy, CURLOPT_HEADERFUNCTION, OnHeaderLine);
    curl.EasySetopt(easy, CURLOPT_HEADERDATA, &session);
    curl.EasySetopt(easy, CURLOPT_WRITEFUNCTION, OnBodyBytes);
    curl.EasySetopt(easy, CURLOPT_WRITEDATA, &session);
    // Progress calls are off by default; without this OnProgress would not run, and neither an
    // interruption nor the response timeout could end a silent transfer.
    curl.EasySetopt(easy, CURLOPT_NOPROGRESS, 0L);
    curl.EasySetopt(easy, CURLOPT_XFERINFOFUNCTION, OnProgress);
    curl.EasySetopt(easy, CURLOPT_XFERINFODATA, &session);

    // Blocks until the end. The callbacks run on this thread within the call, so Session can live
    // on the stack without a lock.
    const CURLcode result = curl.EasyPerform(easy);
    curl.EasyCleanup(easy);
    curl.SlistFreeAll(headers);

    // The flags come before the curl result, which for an interruption or timeout would merely say
    // that a callback aborted. A curl timeout before any response is the connect limit. Statuses
    // of 400 or more still end as Completed; OnResponse has seen them.
    if (!stopped_ && !session.Abandoned) {
        if (session.WasInterrupted)
            handlers_.OnEnd(HttpTransferEnd::Interrupted, "interrupted");
        else if (session.TimedOut || (result == CURLE_OPERATION_TIMEDOUT && !session.Responded))
            handlers_.OnEnd(HttpTransferEnd::TimedOut, "no response in time");
        else if (result == CURLE_OK)
            handlers_.OnEnd(HttpTransferEnd::Completed, "");
        else
            handlers_.OnEnd(HttpTransferEnd::Failed, curl.EasyStrerror(result));
    }
    finished_ = true;
}

}  // namespace platform
