#pragma once
// A small scripted HTTP server on 127.0.0.1 for tests of our clients: every connection reads one request
// and is answered by the next scripted reply (the last one repeats): a normal answer, a slow one, raw
// bytes cut off mid-body, a body that stalls, a dropped connection, or no answer at all until the server
// stops.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace testsupport {

struct LoopbackReply {
    std::string Raw;                     // the bytes sent back, status line included
    std::chrono::milliseconds Delay{0};  // before answering
    bool Drop = false;                   // close without a byte
    bool Hang = false;                   // never answer
    bool Stall = false;                  // send Raw, then hold the connection open until the server stops

    /// A complete answer with Content-Length and optional extra header lines ("Name: value\r\n").
    static LoopbackReply Answer(int status, const std::string& body, const std::string& extraHeaders = "");
};

struct LoopbackRequest {
    std::string Method;
    std::string Path;
    std::string Headers;  // the raw header block
    std::string Body;
};

class LoopbackHttpServer {
public:
    LoopbackHttpServer();
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    void Script(std::vector<LoopbackReply> replies);
    /// "http://127.0.0.1:PORT"
    std::string BaseUrl() const;
    std::vector<LoopbackRequest> Requests() const;

private:
    void Serve();
    void Answer(int connection);

    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_ = false;
    mutable std::mutex mutex_;
    std::condition_variable stopped_;
    std::deque<LoopbackReply> replies_;
    std::vector<LoopbackRequest> requests_;
    std::vector<std::thread> connections_;
    std::thread acceptor_;
};

}  // namespace testsupport
