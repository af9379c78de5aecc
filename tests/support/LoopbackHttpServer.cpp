/*
 * One thread accepts connections and gives each its own thread, which reads a request, records it,
 * takes the next scripted reply and plays it out. The script, the recorded requests and the stop
 * signal share one mutex. Waits for a delay, a hang or a stall sleep on a condition variable, so
 * the destructor can end them early, while socket reads and accepts poll in short steps and check
 * the stop flag.
 */
#include "LoopbackHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>

namespace testsupport {

namespace {

bool SendAll(int connection, const std::string& bytes) {
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        // send may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a client that
        // has hung up into an error return instead of a SIGPIPE that would end the test process.
        const ssize_t n = ::send(connection, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return false;
        sent += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

LoopbackReply LoopbackReply::Answer(int status, const std::string& body, const std::string& extraHeaders) {
    LoopbackReply reply;
    reply.Raw = "HTTP/1.1 " + std::to_string(status) +
                " Scripted\r\nContent-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n" +
                extraHeaders + "\r\n" + body;
    return reply;
}

LoopbackHttpServer::LoopbackHttpServer() {
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    // The port is left at 0, so the system picks a free one, and getsockname reads back which.
    if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listener_, 16) != 0 ||
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size) != 0)
        throw std::runtime_error("loopback server: cannot listen");
    port_ = ntohs(address.sin_port);
    acceptor_ = std::thread([this] { Serve(); });
}

LoopbackHttpServer::~LoopbackHttpServer() {
    {
        // The flag is atomic, but it is set under the mutex so that a waiter cannot test it, miss
        // the notification and then sleep on.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    stopped_.notify_all();
    // The acceptor goes first because it is the thread that adds to connections_; after this join
    // the list can no longer grow.
    acceptor_.join();
    for (std::thread& connection : connections_)
        connection.join();
    ::close(listener_);
}

void LoopbackHttpServer::Script(std::vector<LoopbackReply> replies) {
    std::lock_guard lock(mutex_);
    replies_.assign(replies.begin(), replies.end());
}

std::string LoopbackHttpServer::BaseUrl() const {
    return "http://127.0.0.1:" + std::to_string(port_);
}

std::vector<LoopbackRequest> LoopbackHttpServer::Requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

void LoopbackHttpServer::Serve() {
    while (!stopping_) {
        pollfd waiting{listener_, POLLIN, 0};
        // The 20 ms limit lets the loop notice stopping_ even when no client ever connects.
        if (::poll(&waiting, 1, 20) <= 0) continue;
        const int connection = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0) continue;
        connections_.emplace_back([this, connection] { Answer(connection); });
    }
}

void LoopbackHttpServer::Answer(int connection) {
    std::string received;
    char chunk[4096];
    std::size_t headerEnd = std::string::npos;
    std::size_t wanted = 0;
    while (!stopping_) {
        pollfd waiting{connection, POLLIN, 0};
        if (::poll(&waiting, 1, 20) <= 0) continue;
        const ssize_t n = ::recv(connection, chunk, sizeof chunk, 0);
        if (n <= 0) break;
        received.append(chunk, static_cast<std::size_t>(n));
        // The whole text is searched, not just the new chunk, because the blank line may be split
        // between two reads.
        if (headerEnd == std::string::npos && (headerEnd = received.find("\r\n\r\n")) != std::string::npos) {
            // A match beyond headerEnd belongs to the body and npos is larger still, so both count
            // as length 0. The 15 skipped below is the length of the header name with its colon.
            const std::size_t at = received.find("Content-Length:");
            const std::size_t length =
                at < headerEnd ? std::strtoul(received.c_str() + at + 15, nullptr, 10) : 0;
            wanted = headerEnd + 4 + length;
        }
        if (headerEnd != std::string::npos && received.size() >= wanted) break;
    }
    LoopbackReply reply;
    {
        std::lock_guard lock(mutex_);
        // A client that leaves before its headers are complete is not recorded, yet it still uses
        // up a reply.
        if (headerEnd != std::string::npos) {
            LoopbackRequest request;
            const std::size_t space = received.find(' ');
            request.Method = received.substr(0, space);
            // For "GET /a HTTP/1.1" the spaces are at 3 and 6, so the path is the 2 characters
            // from position 4.
            request.Path = received.substr(space + 1, received.find(' ', space + 1) - space - 1);
            request.Headers = received.substr(0, headerEnd);
            request.Body = received.substr(headerEnd + 4);
            requests_.push_back(std::move(request));
        }
        if (!replies_.empty()) {
            reply = replies_.front();
            // The last reply stays in the queue: a script of A, B answers A, B, B and so on.
            if (replies_.size() > 1) replies_.pop_front();
        } else {
            reply = LoopbackReply::Answer(404, "");
        }
    }
    std::unique_lock lock(mutex_);
    if (reply.Hang) {
        stopped_.wait(lock, [this] { return stopping_.load(); });
    } else {
        stopped_.wait_for(lock, reply.Delay, [this] { return stopping_.load(); });
    }
    // Sending happens without the mutex, so a slow client does not hold up the other connections.
    lock.unlock();
    if (!reply.Drop && !reply.Hang) SendAll(connection, reply.Raw);
    if (reply.Stall) {
        lock.lock();
        stopped_.wait(lock, [this] { return stopping_.load(); });
        lock.unlock();
    }
    ::shutdown(connection, SHUT_RDWR);
    ::close(connection);
}

}  // namespace testsupport
