/*
 * Drives HTTP requests over one shared curl multi handle, without a thread of its own. Send sets
 * up an easy handle and adds it; PollAll, run each frame, lets curl move data and call the two
 * callbacks, which fill the request's body and headers. Completion, abort and failure to start all
 * end in Finish, which records the outcome and releases the easy handle. The shared g_multi has no
 * lock, so everything must stay on one thread.
 */
#include "platform/net/HttpRequest.h"

#include "platform/device/Device.h"
#include "platform/engine/Engine.h"
#include "platform/engine/EngineSystems.h"
#include "platform/net/CurlLibrary.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string>

namespace platform {

// Curl objects the request owns. Easy is null until Send creates it and again after Finish;
// Headers lives until the destructor, because curl uses the list without copying it.
struct HttpRequest::Impl {
    CURL* Easy = nullptr;
    curl_slist* Headers = nullptr;
};

namespace {

// libcurl and its multi handle, made by the first request: polling before that loads nothing.
struct Multi {
    const CurlLibrary* Curl = nullptr;
    CURLM* Handle = nullptr;
};
Multi g_multi;

// The first call settles the answer for the whole process. If it is false, g_multi.Curl tells Send
// whether the library or just the multi handle is lacking.
bool MultiReady() {
    static const bool ready = [] {
        g_multi.Curl = CurlLibrary::Get();
        if (g_multi.Curl) g_multi.Handle = g_multi.Curl->MultiInit();
        return g_multi.Handle != nullptr;
    }();
    return ready;
}

}  // namespace

void HttpRequest::InstallPolling() {
    // The static serves as a run-once guard, so repeated calls add a single system.
    static const bool installed = [] {
        Engine::AddSystem(
            FramePhase::Input, [] { HttpRequest::PollAll(); }, EngineSystems::HttpReplies);
        return true;
    }();
    (void)installed;
}

HttpRequest::HttpRequest(HttpRequestDef def) : def_(std::move(def)), impl_(std::make_unique<Impl>()) {}

HttpRequest::~HttpRequest() {
    // Easy is still set only if the request has not finished. It must leave the multi handle
    // before its cleanup, and curl then no longer holds the raw pointer to this object.
    if (impl_->Easy) {
        g_multi.Curl->MultiRemoveHandle(g_multi.Handle, impl_->Easy);
        g_multi.Curl->EasyCleanup(impl_->Easy);
    }
    if (impl_->Headers) g_multi.Curl->SlistFreeAll(impl_->Headers);
}

std::shared_ptr<HttpRequest> HttpRequest::Send(HttpRequestDef def) {
    // The constructor is private, out of reach of make_shared.
    std::shared_ptr<HttpRequest> request(new HttpRequest(std::move(def)));
    InstallPolling();
    // Tested before MultiReady, so an offline device does not load libcurl for a request that
    // fails anyway.
    if (Device::InternetReachability() == NetworkReachability::NotReachable) {
        request->Finish("network not reachable");
        return request;
    }
    if (!MultiReady()) {
        request->Finish(g_multi.Curl ? "could not create the request" : CurlLibrary::Missing);
        return request;
    }
    const CurlLibrary& curl = *g_multi.Curl;
    CURL* easy = curl.EasyInit();
    if (!easy) {
        request->Finish("could not create the request");
        return request;
    }
    // curl receives a raw pointer and no share in the ownership: dropping the last shared_ptr
    // cancels the transfer through the destructor.
    HttpRequest* self = request.get();
    self->impl_->Easy = easy;
    curl.ApplyCommonOptions(easy, self->def_.Url);
    curl.EasySetopt(easy, CURLOPT_PRIVATE, self);
    if (self->def_.TimeoutMs > 0) curl.EasySetopt(easy, CURLOPT_TIMEOUT_MS, self->def_.TimeoutMs);
    if (self->def_.Method == "POST") {
        curl.EasySetopt(easy, CURLOPT_POST, 1L);
        // curl does not copy the body, so def_.Body must stay unchanged while the request runs.
        // The explicit size lets it contain zero bytes.
        curl.EasySetopt(easy, CURLOPT_POSTFIELDS, self->def_.Body.data());
        curl.EasySetopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(self->def_.Body.size()));
        // Small bodies go out at once instead of waiting for a 100-continue.
        self->impl_->Headers = curl.SlistAppend(self->impl_->Headers, "Expect:");
    }
    if (self->def_.RangeFrom) {
        // A RangeFrom of 500 becomes "500-", from byte 500 to the end.
        const std::string range = std::to_string(*self->def_.RangeFrom) + "-";
        curl.EasySetopt(easy, CURLOPT_RANGE, range.c_str());
    }
    for (const HttpHeader& header : self->def_.Headers) {
        const std::string line = header.Name + ": " + header.Value;
        self->impl_->Headers = curl.SlistAppend(self->impl_->Headers, line.c_str());
    }
    curl.EasySetopt(easy, CURLOPT_HTTPHEADER, self->impl_->Headers);
    curl.EasySetopt(easy, CURLOPT_WRITEDATA, self);
    curl.EasySetopt(easy, CURLOPT_WRITEFUNCTION, &HttpRequest::OnBodyBytes);
    curl.EasySetopt(easy, CURLOPT_HEADERDATA, self);
    curl.EasySetopt(easy, CURLOPT_HEADERFUNCTION, &HttpRequest::OnHeaderLine);
    if (curl.MultiAddHandle(g_multi.Handle, easy) != CURLM_OK) request->Finish("could not send the request");
    return request;
}

std::size_t HttpRequest::OnBodyBytes(char* data, std::size_t size, std::size_t count, void* user) {
    auto* request = static_cast<HttpRequest*>(user);
    request->data_.insert(request->data_.end(), data, data + size * count);
    // Any other count than the one received would make curl abort the transfer.
    return size * count;
}

std::size_t HttpRequest::OnHeaderLine(char* data, std::size_t size, std::size_t count, void* user) {
    auto* request = static_cast<HttpRequest*>(user);
    const std::string_view line(data, size * count);
    if (line.starts_with("HTTP/")) {
        request->responseHeaders_.clear();  // a redirect or interim answer came first
    } else if (std::optional<HttpHeader> parsed = HttpHeader::Parse(line)) {
        HttpHeader header = std::move(*parsed);
        if (header.Is("Content-Length"))
            request->expectedLength_ = std::strtoll(header.Value.c_str(), nullptr, 10);
        request->responseHeaders_.push_back(std::move(header));
    }
    return size * count;
}

float HttpRequest::DownloadProgress() const {
    if (done_) return 1.0f;
    if (expectedLength_ <= 0) return 0.0f;
    // 250 bytes of an announced 1000 give 0.25.
    return std::min(1.0f, static_cast<float>(data_.size()) / static_cast<float>(expectedLength_));
}

std::optional<std::string> HttpRequest::ResponseHeader(std::string_view name) const {
    for (const HttpHeader& header : responseHeaders_)
        if (header.Is(name)) return header.Value;
    return std::nullopt;
}

void HttpRequest::Abort() {
    // A finished request keeps its result.
    if (!done_) Finish("aborted");
}

void HttpRequest::Finish(std::string error) {
    if (impl_->Easy) {
        const CurlLibrary& curl = *g_multi.Curl;
        long status = 0;
        // The status must be read before the cleanup frees the handle.
        curl.EasyGetinfo(impl_->Easy, CURLINFO_RESPONSE_CODE, &status);
        status_ = static_cast<int>(status);
        curl.MultiRemoveHandle(g_multi.Handle, impl_->Easy);
        curl.EasyCleanup(impl_->Easy);
        impl_->Easy = nullptr;
    }
    // A transport error takes precedence; only a transfer that went through gets its text from the
    // status, such as "HTTP 404".
    if (error.empty() && status_ >= 400) error = "HTTP " + std::to_string(status_);
    error_ = std::move(error);
    done_ = true;
}

void HttpRequest::PollAll() {
    if (!g_multi.Handle) return;
    const CurlLibrary& curl = *g_multi.Curl;
    int running = 0;
    curl.MultiPerform(g_multi.Handle, &running);
    int left = 0;
    while (CURLMsg* message = curl.MultiInfoRead(g_multi.Handle, &left)) {
        if (message->msg != CURLMSG_DONE) continue;
        HttpRequest* request = nullptr;
        // Returns the pointer Send stored with CURLOPT_PRIVATE.
        curl.EasyGetinfo(message->easy_handle, CURLINFO_PRIVATE, &request);
        // Copied out first, because Finish removes the handle and the message is invalid from then
        // on.
        const CURLcode result = message->data.result;
        if (request) request->Finish(result == CURLE_OK ? "" : curl.EasyStrerror(result));
    }
}

}  // namespace platform
