/*
 * Exercises HTTP requests, streaming transfers, loading of the curl library and HTTP dates against
 * servers on the loopback interface. An HttpRequest moves on while the test runs engine frames, so
 * those tests pump frames until it is done. An HttpTransfer reports through handlers on another
 * thread and needs no frames, so its tests block on a TransferLog. Servers are scripted or started
 * before the request is sent. Tests that depend on nginx or the openssl tool skip themselves when
 * it cannot run.
 */
#include "platform/device/Device.h"
#include "platform/engine/Engine.h"
#include "platform/net/CurlLibrary.h"
#include "platform/net/HttpDate.h"
#include "platform/net/HttpRequest.h"
#include "platform/net/HttpTransfer.h"
#include "support/LoopbackHttpServer.h"
#include "support/NginxServer.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

using namespace platform;
using namespace std::chrono_literals;
using testsupport::LoopbackHttpServer;
using testsupport::LoopbackReply;

namespace {

class NetTest : public ::testing::Test {
protected:
    // Reachability is overridden so that the outcome does not depend on the network of the machine
    // running the tests.
    void SetUp() override {
        Device::Reset();
        Device::SetInternetReachabilityOverride(NetworkReachability::ReachableViaLocalAreaNetwork);
    }
    // The override is static state that would leak into later tests; the failure test, for one,
    // ends with the network marked unreachable.
    void TearDown() override { Device::Reset(); }

    // Runs frames until the request is done (or about five seconds passed).
    static int FramesUntilDone(const HttpRequest& request) {
        // The frame time of 1/60 is simulated, while the 1 ms sleep gives the servers real time to
        // answer. When the limit is reached this returns 5000 with the request still unfinished,
        // so callers that care must check IsDone themselves.
        int frames = 0;
        for (; !request.IsDone() && frames < 5000; ++frames) {
            Engine::RunFrame(1.0 / 60.0);
            std::this_thread::sleep_for(1ms);
        }
        return frames;
    }
};

TEST_F(NetTest, PostSendsHeadersAndBodyAndReadsTheAnswer) {
    LoopbackHttpServer server;
    server.Script({LoopbackReply::Answer(200, R"({"rt":0})", "X-Answer: yes\r\n")});
    auto request = HttpRequest::Send({.Method = "POST",
                                      .Url = server.BaseUrl() + "/getconf",
                                      .Headers = {{"Content-Type", "application/json"}},
                                      .Body = R"({"a":1})"});
    EXPECT_FALSE(request->IsDone());  // answers come in later frames, never inside Send
    EXPECT_GT(FramesUntilDone(*request), 0);
    ASSERT_TRUE(request->IsDone());
    EXPECT_EQ(request->Error(), "");
    EXPECT_EQ(request->Status(), 200);
    EXPECT_EQ(request->Text(), R"({"rt":0})");
    // The header was sent as X-Answer, so the lookup must ignore case.
    EXPECT_EQ(request->ResponseHeader("x-answer"), "yes");
    EXPECT_FLOAT_EQ(request->DownloadProgress(), 1.0f);
    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].Method, "POST");
    EXPECT_EQ(requests[0].Path, "/getconf");
    EXPECT_NE(requests[0].Headers.find("Content-Type: application/json"), std::string::npos);
    EXPECT_EQ(requests[0].Body, R"({"a":1})");
}

TEST_F(NetTest, FailuresComeBackAsErrors) {
    LoopbackHttpServer server;
    server.Script({LoopbackReply::Answer(500, "oops")});
    auto httpError = HttpRequest::Send({.Url = server.BaseUrl() + "/x"});
    FramesUntilDone(*httpError);
    // An HTTP error keeps its status and also sets an error text. A connection that is dropped has
    // no status to report and leaves 0.
    EXPECT_EQ(httpError->Status(), 500);
    EXPECT_EQ(httpError->Error(), "HTTP 500");

    server.Script({LoopbackReply{.Drop = true}});
    auto dropped = HttpRequest::Send({.Url = server.BaseUrl() + "/x"});
    FramesUntilDone(*dropped);
    EXPECT_NE(dropped->Error(), "");
    EXPECT_EQ(dropped->Status(), 0);

    server.Script({LoopbackReply{.Hang = true}});
    // The 200 ms timeout is far below the five seconds or so that the frame loop waits, so it is
    // the request that gives up first.
    auto slow = HttpRequest::Send({.Url = server.BaseUrl() + "/x", .TimeoutMs = 200});
    FramesUntilDone(*slow);
    EXPECT_NE(slow->Error(), "");

    Device::SetInternetReachabilityOverride(NetworkReachability::NotReachable);
    auto offline = HttpRequest::Send({.Url = server.BaseUrl() + "/x"});
    // With no network the request is finished as soon as Send returns, without a single frame,
    // unlike a request that goes out.
    EXPECT_TRUE(offline->IsDone());
    EXPECT_EQ(offline->Error(), "network not reachable");
}

TEST_F(NetTest, RangeRequestOfAStaticFile) {
    testsupport::NginxServer nginx;
    if (!nginx.Running()) GTEST_SKIP() << "nginx is not available";
    nginx.Serve("file.bin", "0123456789");
    auto request = HttpRequest::Send({.Url = nginx.BaseUrl() + "file.bin", .RangeFrom = 4});
    FramesUntilDone(*request);
    // 206 shows that the server honoured the range; 200 would mean the whole file came back. The
    // range has no end, so it runs from offset 4 to the last byte.
    EXPECT_EQ(request->Status(), 206);
    EXPECT_EQ(request->Text(), "456789");
}

// A TLS server with a self-signed certificate: what an attacker in the middle would present.
class SelfSignedServer {
public:
    SelfSignedServer() {
        std::string dir = folder_.Path().string();
        std::string make = "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=127.0.0.1 -keyout '" +
                           dir + "/key.pem' -out '" + dir + "/cert.pem' >/dev/null 2>&1";
        // Leaving early keeps pid_ at -1, which makes Running false and lets the test skip.
        if (std::system(make.c_str()) != 0) return;
        port_ = FreePort();
        pid_ = fork();
        if (pid_ == 0) {
            std::string accept = "127.0.0.1:" + std::to_string(port_);
            std::string cert = dir + "/cert.pem", key = dir + "/key.pem";
            execlp("openssl", "openssl", "s_server", "-quiet", "-www", "-accept", accept.c_str(), "-cert",
                   cert.c_str(), "-key", key.c_str(), static_cast<char*>(nullptr));
            // Reached only if exec fails. _exit avoids running the exit handlers and flushing the
            // stdio buffers that the child copied from the test process.
            _exit(127);
        }
        // The child needs a moment before it listens, so the port is polled up to 200 times, 10 ms
        // apart.
        for (int i = 0; i < 200 && !Accepts(); ++i)
            std::this_thread::sleep_for(10ms);
    }
    ~SelfSignedServer() {
        // The guard matters because kill with -1 would signal every process the user may signal.
        // Waiting reaps the child, and it happens before folder_ is destroyed, so the key and
        // certificate outlast the server.
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    bool Running() const { return pid_ > 0 && Accepts(); }
    std::string Url() const { return "https://127.0.0.1:" + std::to_string(port_) + "/"; }

private:
    static int FreePort() {
        int fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 asks the kernel for an unused port, and getsockname then tells which one it
        // picked.
        bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
        socklen_t length = sizeof address;
        getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
        close(fd);
        return ntohs(address.sin_port);
    }
    bool Accepts() const {
        int fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<std::uint16_t>(port_));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bool ok = connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
        close(fd);
        return ok;
    }
    testsupport::TempDir folder_;
    int port_ = 0;
    pid_t pid_ = -1;
};

TEST_F(NetTest, AnUntrustedCertificateIsRefused) {
    SelfSignedServer server;
    if (!server.Running()) GTEST_SKIP() << "openssl could not serve";
    auto request = HttpRequest::Send({.Url = server.Url(), .TimeoutMs = 5000});
    FramesUntilDone(*request);
    ASSERT_TRUE(request->IsDone());
    EXPECT_EQ(request->Status(), 0) << "no answer is read from a server that cannot prove who it is";
    // Looking for the word keeps a timeout or a refused connection from passing as a rejected
    // certificate.
    EXPECT_NE(request->Error().find("certificate"), std::string::npos) << request->Error();
    EXPECT_TRUE(request->Data().empty());
}

TEST(CurlLibrary, AMissingLibraryOrAnotherOneIsRefusedWithTheReason) {
    struct Case {
        const char* File;
        const char* Reason;
    };
    // Two different failures: the first file cannot be loaded at all, so the error names it; the
    // second is a real library without curl's functions, so the error names the missing symbol.
    for (const Case& c : {Case{"libcurl-not-installed.so.4", "libcurl-not-installed.so.4"},
                          Case{"libz.so.1", "has no curl_global_init"}}) {
        std::string error;
        EXPECT_EQ(CurlLibrary::Load(c.File, error), nullptr) << c.File;
        EXPECT_NE(error.find(c.Reason), std::string::npos) << error;
    }
    std::string error;
    // Shows that the refusals above are not just a loader that always fails. There is no skip
    // here, so libcurl.so.4 must be installed.
    EXPECT_NE(CurlLibrary::Load("libcurl.so.4", error), nullptr) << error;
}

TEST(HttpDate, FormatsAndParsesTheSameInstant) {
    EXPECT_EQ(HttpDate::Format(784111777), "Sun, 06 Nov 1994 08:49:37 GMT");
    EXPECT_EQ(HttpDate::Parse("Sun, 06 Nov 1994 08:49:37 GMT"), 784111777);
    // The older date form has a two-digit year, and 94 must be read as 1994.
    EXPECT_EQ(HttpDate::Parse("Sunday, 06-Nov-94 08:49:37 GMT"), 784111777);
    EXPECT_EQ(HttpDate::Parse("not a date"), std::nullopt);
}

// Collects what a transfer reports, for the test thread to wait on.
struct TransferLog {
    // Guards the fields below, which the handlers fill on the transfer's thread while the test
    // thread waits.
    std::mutex Mutex;
    std::condition_variable Changed;
    HttpResponseHead Head;
    std::string Body;
    std::size_t LargestRead = 0;
    // Stays empty until the end is reported, which is what WaitForEnd tests for.
    std::optional<HttpTransferEnd> End;

    // The handlers capture this, so the log must outlive the transfer. The tests declare it first,
    // which means it is destroyed last.
    HttpTransferHandlers Handlers() {
        return {[this](const HttpResponseHead& head) {
                    std::lock_guard lock(Mutex);
                    Head = head;
                    return true;
                },
                [this](std::span<const std::uint8_t> bytes) {
                    std::lock_guard lock(Mutex);
                    Body.append(bytes.begin(), bytes.end());
                    LargestRead = std::max(LargestRead, bytes.size());
                    return true;
                },
                [this](HttpTransferEnd end, const std::string&) {
                    std::lock_guard lock(Mutex);
                    End = end;
                    Changed.notify_all();
                }};
    }
    bool WaitForEnd() {
        std::unique_lock lock(Mutex);
        // The predicate covers an end that arrived before the wait began as well as spurious
        // wakeups. The result is false if nothing ended within 10 seconds.
        return Changed.wait_for(lock, 10s, [this] { return End.has_value(); });
    }
};

TEST_F(NetTest, TransferStreamsTheBodyInOneKibReadsOnAWorker) {
    testsupport::NginxServer nginx;
    if (!nginx.Running()) GTEST_SKIP() << "nginx is not available";
    // At 1024 bytes per read at most, 100000 bytes take at least 98 reads, so the body has to be
    // joined from many pieces.
    const std::string content(100000, 'x');
    nginx.Serve("big.bin", content);
    TransferLog log;
    HttpTransfer transfer({.Url = nginx.BaseUrl() + "big.bin"}, log.Handlers());
    ASSERT_TRUE(log.WaitForEnd());
    EXPECT_EQ(*log.End, HttpTransferEnd::Completed);
    EXPECT_EQ(log.Head.Status, 200);
    EXPECT_EQ(log.Head.ContentLength, 100000);
    EXPECT_TRUE(log.Head.LastModified.has_value());
    EXPECT_EQ(log.Body, content);
    EXPECT_LE(log.LargestRead, 1024u);
}

TEST_F(NetTest, TransferWithoutAnyResponseTimesOut) {
    LoopbackHttpServer server;
    server.Script({LoopbackReply{.Hang = true}});
    TransferLog log;
    // Taken before the transfer is created, so the measured time cannot come out shorter than the
    // timeout itself.
    const auto begin = std::chrono::steady_clock::now();
    HttpTransfer transfer({.Url = server.BaseUrl() + "/x", .ResponseTimeoutMs = 300}, log.Handlers());
    ASSERT_TRUE(log.WaitForEnd());
    EXPECT_EQ(*log.End, HttpTransferEnd::TimedOut);
    EXPECT_GE(std::chrono::steady_clock::now() - begin, 300ms);
}

}  // namespace
