/*
 * Runs WebRequestDownload on its worker thread against a real nginx and against scripted loopback
 * servers, then checks error codes, callbacks, files on disk and the requests sent. The body goes
 * into a temporary file with .download appended to the name, and a resumable part ends in a
 * 32-digit trailer made from the Last-Modified time. A later run sends that time as
 * If-Modified-Since: 304 leads to a Range request for the rest, 200 to a rewrite from offset 0.
 * The file gets its real name at the end. Tests wait for isDone before reading files or the
 * recorder.
 */
#include "content/ContentDownload.h"
#include "content/WebRequestDownload.h"
#include "platform/device/Device.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/net/HttpDate.h"
#include "platform/routine/Routines.h"
#include "platform/scene/Component.h"
#include "platform/scene/Node.h"
#include "platform/scene/SceneManager.h"
#include "support/LoopbackHttpServer.h"
#include "support/NginxServer.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>
#include <sys/mount.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

using namespace std::chrono_literals;
using platform::Device;
using platform::NetworkReachability;
using testsupport::LoopbackHttpServer;
using testsupport::LoopbackReply;
using testsupport::NginxServer;
using Code = WebRequestDownload::ErrorCodeEnum;
namespace fs = std::filesystem;

namespace {

std::string ReadFile(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

// The byte at i depends on i alone, so a shorter Content is a prefix of a longer one. i * 7 by
// itself would repeat every 26 bytes; i / 1000 shifts the pattern by one letter per 1000 bytes, so
// a block put at the wrong offset shows. Byte 0 is 'a', byte 1 is 'h', and byte 1000 is (7000 + 1)
// % 26 = 7, again 'h'.
std::string Content(std::size_t size) {
    std::string text(size, '\0');
    for (std::size_t i = 0; i < size; ++i)
        text[i] = static_cast<char>('a' + (i * 7 + i / 1000) % 26);
    return text;
}

// HTTP dates carry whole seconds, so the file time is cut to seconds before it is compared with
// Last-Modified. The file clock has its own epoch, hence the conversion to system time first.
std::int64_t MtimeSeconds(const fs::path& path) {
    const auto time = fs::last_write_time(path);
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::file_clock::to_sys(time).time_since_epoch())
        .count();
}

// Builds the trailer expected at the end of a resumable part: the time in ticks, padded with zeros
// to 32 digits. The buffer has 33 bytes for the digits and the closing null. The fixed width lets
// a reader split the file, so a part of 15032 bytes holds 15000 bytes of body.
std::string Trailer(std::int64_t unixSeconds) {
    char text[33];
    std::snprintf(text, sizeof text, "%032lld",
                  static_cast<long long>(ContentDownload::TicksFromUnixSeconds(unixSeconds)));
    return text;
}

// Records the callbacks (they arrive on a worker thread) and waits for the run to end.
struct Recorder {
    // Bytes is what the latest read brought, not a running total, and it is 0 in the closing
    // report. FinalExists is sampled inside the callback, since checking after the run could not
    // show when the file appeared.
    struct Update {
        std::int64_t Bytes;
        float Speed;
        float Progress;
        bool FinalExists;
    };
    std::mutex Mutex;
    std::vector<Update> Updates;
    std::vector<Code> Errors;
    fs::path Final;

    // The returned callbacks hold a pointer to this recorder, so it must outlive the download. Set
    // Final before Start, because it is looked up on each report.
    WebRequestDownload::NotifyCallback Notify() {
        return [this](WebRequestDownload&, std::int64_t bytes, float speed, float progress) {
            std::lock_guard lock(Mutex);
            Updates.push_back({bytes, speed, progress, fs::exists(Final)});
        };
    }
    WebRequestDownload::ErrorCallback Error() {
        // Reads the code from the download at the moment of the callback, so the code must already
        // be set when the error is reported.
        return [this](WebRequestDownload& download) {
            std::lock_guard lock(Mutex);
            Errors.push_back(download.errorCode());
        };
    }
};

class WebRequestDownloadTest : public ::testing::Test {
protected:
    void SetUp() override {
        Device::Reset();
        Device::SetInternetReachabilityOverride(NetworkReachability::ReachableViaLocalAreaNetwork);
        // GTEST_SKIP in SetUp also keeps the test body from running, so a machine without nginx
        // reports these tests as skipped and not as failed.
        if (!nginx.Running()) GTEST_SKIP() << "nginx is not available";
    }
    void TearDown() override { Device::Reset(); }

    void Run(WebRequestDownload& download, const std::string& name, std::int64_t speedLimit = 0) {
        recorder.Final = folder / name;
        download.Start(folder.Path().string(), name, 0, recorder.Notify(), recorder.Error(), speedLimit);
        WaitDone(download);
    }
    // Polls for up to 2000 * 5 ms, about ten seconds. A failed ASSERT leaves this helper but not
    // the calling test, which goes on with its own checks.
    static void WaitDone(const WebRequestDownload& download) {
        for (int i = 0; i < 2000 && !download.isDone(); ++i)
            std::this_thread::sleep_for(5ms);
        ASSERT_TRUE(download.isDone());
    }
    std::string Temp(const std::string& name) { return (folder / name).string() + ".download"; }

    NginxServer nginx;
    testsupport::TempDir folder;
    Recorder recorder;
};

TEST_F(WebRequestDownloadTest, FirstDownloadAppearsUnderItsNameOnlyAtTheEnd) {
    const std::string content = Content(50000);
    nginx.Serve("levels/a.bin", content);
    WebRequestDownload download(nginx.BaseUrl());
    Run(download, "levels/a.bin");
    EXPECT_EQ(download.errorCode(), Code::None);
    EXPECT_EQ(ReadFile(folder / "levels/a.bin"), content);
    EXPECT_FALSE(fs::exists(Temp("levels/a.bin")));
    EXPECT_NE(nginx.AccessLog().find("GET /levels/a.bin 200 ims=[-] range=[-]"), std::string::npos);
    // 50000 bytes at 1024 per read need at least 49 reads (48 * 1024 = 49152, and 848 more). The
    // closing report makes 50; shorter reads only raise the number.
    ASSERT_GE(recorder.Updates.size(), 50u);  // one report per 1 KiB read at most
    for (std::size_t i = 0; i + 1 < recorder.Updates.size(); ++i) {
        EXPECT_LE(recorder.Updates[i].Bytes, 1024);
        EXPECT_FALSE(recorder.Updates[i].FinalExists);
    }
    // The closing report comes after the file has its real name, so a caller may open the file
    // once it sees progress 1.
    const auto& last = recorder.Updates.back();
    EXPECT_EQ(last.Bytes, 0);
    EXPECT_FLOAT_EQ(last.Progress, 1.0f);
    EXPECT_TRUE(last.FinalExists);
    EXPECT_TRUE(recorder.Errors.empty());
}

TEST_F(WebRequestDownloadTest, BodyCutOffMidwayIsResumedWithAConditionalThenARangeRequest) {
    const std::string content = Content(40000);
    const fs::path served = nginx.Serve("cut.bin", content);
    const std::int64_t mtime = MtimeSeconds(served);
    // A server that announces the whole file with nginx's Last-Modified, sends 15000 bytes and hangs up.
    LoopbackHttpServer cutting;
    // The Content-Length promises 40000 bytes, so the early hang-up can be told from a complete
    // body. The date is the one nginx will give for the same file, which is what makes the later
    // 304 possible.
    LoopbackReply cut;
    cut.Raw =
        "HTTP/1.1 200 OK\r\nContent-Length: 40000\r\nLast-Modified: " + platform::HttpDate::Format(mtime) +
        "\r\nConnection: close\r\n\r\n" + content.substr(0, 15000);
    cutting.Script({cut});
    {
        WebRequestDownload first(cutting.BaseUrl() + "/");
        Run(first, "cut.bin");
        EXPECT_EQ(first.errorCode(), Code::DownloadError);
    }
    // The body and the trailer stand next to each other in the temporary file, 15032 bytes in all.
    EXPECT_EQ(ReadFile(Temp("cut.bin")), content.substr(0, 15000) + Trailer(mtime));
    EXPECT_FALSE(fs::exists(folder / "cut.bin"));

    recorder.Updates.clear();
    recorder.Errors.clear();
    WebRequestDownload second(nginx.BaseUrl());
    Run(second, "cut.bin");
    EXPECT_EQ(second.errorCode(), Code::None);
    EXPECT_EQ(ReadFile(folder / "cut.bin"), content);
    const std::string log = nginx.AccessLog();
    EXPECT_NE(log.find("GET /cut.bin 304 ims=[" + platform::HttpDate::Format(mtime) + "]"),
              std::string::npos);
    // The range starts at 15000 and not at 15032: the trailer is not part of the body and has to
    // be overwritten by the bytes that follow.
    EXPECT_NE(log.find("GET /cut.bin 206 ims=[-] range=[bytes=15000-]"), std::string::npos);
    ASSERT_FALSE(recorder.Updates.empty());
    // Progress counts the kept part as well. If the first read brings 1024 bytes, it is 16024 /
    // 40000 = 0.4006.
    EXPECT_NEAR(recorder.Updates.front().Progress, (15000.0 + recorder.Updates.front().Bytes) / 40000.0,
                1e-4);
    EXPECT_EQ(second.length(), 40000);
}

// Both ways a temporary file could end up holding two downloads start over from offset 0 instead.
TEST_F(WebRequestDownloadTest, AFullAnswerRewritesTheTemporaryFileFromTheStart) {
    struct Case {
        const char* Name;
        std::string Kept;  // the temporary file before the run
    };
    const std::string content = Content(3000);
    const std::vector<Case> cases = {
        // changed on the server since the kept part: If-Modified-Since gets 200
        {"changed.bin", Content(5000).substr(0, 2000) + Trailer(1000000000)},
        // no trailer, and longer than the new file
        {"longer.bin", std::string(9000, 'Z')},
        // too short to hold a trailer
        {"short.bin", "0123"},
    };
    // Appending would leave 5000 bytes in the first case, and rewriting without truncation would
    // leave 6000 old bytes after the new 3000 in the second. Comparing the whole file catches
    // both.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        nginx.Serve(c.Name, content);
        testsupport::WriteFile(Temp(c.Name), c.Kept);
        WebRequestDownload download(nginx.BaseUrl());
        Run(download, c.Name);
        EXPECT_EQ(download.errorCode(), Code::None);
        EXPECT_EQ(ReadFile(folder / c.Name), content);
    }
}

TEST_F(WebRequestDownloadTest, StatusCodesBecomeErrorCodes) {
    nginx.Serve("forbidden/f.bin", "secret");
    nginx.Serve("broken/b.bin", "x");
    // The folder decides what nginx answers for the two served files, and missing.bin is never
    // served. The one entry expected in Errors shows that a failure is reported exactly once.
    const std::vector<std::pair<std::string, Code>> cases = {{"forbidden/f.bin", Code::Forbidden},
                                                             {"missing.bin", Code::NotFound},
                                                             {"broken/b.bin", Code::NoResponse}};
    for (const auto& [name, code] : cases) {
        SCOPED_TRACE(name);
        recorder.Errors.clear();
        WebRequestDownload download(nginx.BaseUrl());
        Run(download, name);
        EXPECT_EQ(download.errorCode(), code);
        EXPECT_EQ(recorder.Errors, std::vector<Code>{code});
        EXPECT_FALSE(fs::exists(folder / name));
        EXPECT_FALSE(fs::exists(Temp(name)));  // no Last-Modified: nothing to resume
    }
}

TEST_F(WebRequestDownloadTest, AServerThatNeverAnswersTimesOutAndKeepsNothing) {
    LoopbackHttpServer silent;
    silent.Script({LoopbackReply{.Hang = true}});
    // The kept part is well formed and could have been resumed, yet a timeout removes it. Being
    // offline, by contrast, leaves such a part alone.
    testsupport::WriteFile(Temp("t.bin"), Content(100) + Trailer(1000000000));
    WebRequestDownload download(silent.BaseUrl() + "/");
    download.SetTimeout(300);
    platform::LogCapture log;
    Run(download, "t.bin");
    EXPECT_EQ(download.errorCode(), Code::TimeOut);
    EXPECT_FALSE(fs::exists(Temp("t.bin")));
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "OnFailed: TimeOut"));
    // The logged address is the base address and the name joined directly, which is why the
    // loopback tests add the slash to BaseUrl themselves.
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, silent.BaseUrl() + "/t.bin\n==>ERROR_CODE:TimeOut"));
}

TEST_F(WebRequestDownloadTest, NotModifiedAnswerToARangeRequestAborts) {
    LoopbackHttpServer server;
    // The one scripted 304 answers both requests. To If-Modified-Since it means the kept part is
    // still current; to the Range request that follows it makes no sense and brings no data, so
    // the download ends in Abort instead of asking again.
    server.Script({LoopbackReply::Answer(304, "")});
    testsupport::WriteFile(Temp("r.bin"), Content(100) + Trailer(1000000000));
    WebRequestDownload download(server.BaseUrl() + "/");
    Run(download, "r.bin");
    EXPECT_EQ(download.errorCode(), Code::Abort);
    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_NE(requests[0].Headers.find("If-Modified-Since: " + platform::HttpDate::Format(1000000000)),
              std::string::npos);
    EXPECT_NE(requests[1].Headers.find("Range: bytes=100-"), std::string::npos);
    // Offsets in a range count the bytes of the plain file, so a compressed answer could not be
    // joined to the kept 100 bytes.
    EXPECT_NE(requests[1].Headers.find("Accept-Encoding: identity"), std::string::npos);
}

TEST_F(WebRequestDownloadTest, StartDuringADownloadAbortsItAndCancelKeepsTheResumablePart) {
    nginx.Serve("slow.bin", Content(400000));
    nginx.Serve("next.bin", Content(2000));
    WebRequestDownload download(nginx.BaseUrl());
    recorder.Final = folder / "slow.bin";
    // The speed limit of 100 keeps the 400000 bytes from finishing before the next call comes.
    // Waiting for a non-zero completedSize makes sure that the transfer is under way when it is
    // interrupted.
    download.Start(folder.Path().string(), "slow.bin", 0, recorder.Notify(), recorder.Error(), 100);
    for (int i = 0; i < 400 && download.completedSize() == 0; ++i)
        std::this_thread::sleep_for(5ms);
    Run(download, "next.bin");
    // The single Abort belongs to slow.bin. The second Start on the same object then runs to its
    // end with the code None, so the old error does not stick.
    EXPECT_EQ(recorder.Errors, std::vector<Code>{Code::Abort});
    EXPECT_EQ(download.errorCode(), Code::None);
    EXPECT_EQ(ReadFile(folder / "next.bin"), Content(2000));
    EXPECT_TRUE(fs::exists(Temp("slow.bin")));  // nginx sent Last-Modified: resumable

    recorder.Errors.clear();
    download.Start(folder.Path().string(), "slow.bin", 0, recorder.Notify(), recorder.Error(), 100);
    for (int i = 0; i < 400 && download.completedSize() == 0; ++i)
        std::this_thread::sleep_for(5ms);
    download.Cancel();
    // Cancel does not wait for the worker. The temporary file has its trailer only once isDone is
    // true, so reading it earlier could miss the last 32 characters.
    WaitDone(download);
    EXPECT_EQ(download.errorCode(), Code::Cancel);
    const std::string kept = ReadFile(Temp("slow.bin"));
    ASSERT_GT(kept.size(), 32u);
    EXPECT_EQ(kept.substr(kept.size() - 32), Trailer(MtimeSeconds(nginx.Root() / "slow.bin")));
}

// The stepped form waits on the main thread, frame by frame, until the worker has finished.
TEST_F(WebRequestDownloadTest, StartYieldEndsWhenTheDownloadIsDone) {
    // Clears scenes left by other tests, so the frames below run nothing but this host and its
    // routine. The routine is started on a component, hence the node made for it.
    platform::SceneManager::Shutdown();
    nginx.Serve("y.bin", Content(20000));
    WebRequestDownload download(nginx.BaseUrl());
    platform::Node* host = platform::Node::Create("Host");
    auto* component = host->AddComponent<platform::Component>();
    const platform::RoutineHandle routine = platform::Routines::Start(
        *component,
        download.StartYield(folder.Path().string(), "y.bin", 0, recorder.Notify(), recorder.Error(), 0));
    int frames = 0;
    // RunFrame advances engine time by 1/60 s but takes hardly any real time. The sleep gives the
    // worker thread time to download, and the limit of 3000 frames ends the loop if the routine
    // never does.
    for (; platform::Routines::IsRunning(routine) && frames < 3000; ++frames) {
        platform::Engine::RunFrame(1.0 / 60.0);
        std::this_thread::sleep_for(1ms);
    }
    EXPECT_FALSE(platform::Routines::IsRunning(routine));
    EXPECT_TRUE(download.isDone());
    EXPECT_EQ(ReadFile(folder / "y.bin"), Content(20000));
    platform::SceneManager::Shutdown();
}

TEST_F(WebRequestDownloadTest, NoNetworkFailsWithoutARequest) {
    Device::SetInternetReachabilityOverride(NetworkReachability::NotReachable);
    nginx.Serve("n.bin", "x");
    WebRequestDownload download(nginx.BaseUrl());
    Run(download, "n.bin");
    EXPECT_EQ(download.errorCode(), Code::NoResponse);
    // An empty access log shows that reachability is checked before any connection is made.
    EXPECT_EQ(nginx.AccessLog(), "");
}

// A small tmpfs where mounting is allowed; else a temporary file that is a link to /dev/full.
TEST_F(WebRequestDownloadTest, AFullDiskFailsWithSpaceNotEnough) {
    nginx.Serve("full.bin", Content(300000));
    const fs::path small = folder / "small";
    fs::create_directories(small);
    // 300000 bytes cannot fit into 64 KiB (65536 bytes). Mounting usually needs root; without it,
    // each write through the link fails with the same "no space" error. The link must carry the
    // temporary name, as that is the file the download opens.
    const bool mounted = ::mount("tmpfs", small.c_str(), "tmpfs", 0, "size=64k") == 0;
    if (!mounted) fs::create_symlink("/dev/full", small / "full.bin.download");
    WebRequestDownload download(nginx.BaseUrl());
    download.Start(small.string(), "full.bin", 0, recorder.Notify(), recorder.Error(), 0);
    WaitDone(download);
    EXPECT_EQ(download.errorCode(), Code::SpaceNotEnough);
    EXPECT_FALSE(fs::exists(small / "full.bin"));
    // Unmounted before the fixture removes its folder, since a directory with a file system
    // mounted on it cannot be deleted.
    if (mounted) ::umount(small.c_str());
}

}  // namespace

namespace {

// Servers that answer wrongly: a finished file must still be exactly the server's file, and a failure
// must be reported as one.
class HostileServerDownloadTest : public ::testing::Test {
protected:
    // Has no nginx check, so these tests also run on machines where the fixture above skips.
    void SetUp() override {
        Device::Reset();
        Device::SetInternetReachabilityOverride(NetworkReachability::ReachableViaLocalAreaNetwork);
    }
    void TearDown() override { Device::Reset(); }

    void Run(WebRequestDownload& download, const std::string& name) {
        recorder.Final = folder / name;
        download.Start(folder.Path().string(), name, 0, recorder.Notify(), recorder.Error(), 0);
        for (int i = 0; i < 2000 && !download.isDone(); ++i)
            std::this_thread::sleep_for(5ms);
        ASSERT_TRUE(download.isDone());
    }
    std::string Temp(const std::string& name) { return (folder / name).string() + ".download"; }
    static std::string Modified(std::int64_t seconds) {
        return "Last-Modified: " + platform::HttpDate::Format(seconds) + "\r\n";
    }
    // Sends the bytes exactly as given, so the caller has to write the status line, the headers
    // and the blank line.
    static LoopbackReply Raw(std::string bytes) {
        LoopbackReply reply;
        reply.Raw = std::move(bytes);
        return reply;
    }

    // The kept part in these tests is 1000 bytes long and its trailer stands for Mtime. A proper
    // continuation therefore begins at byte 1000 and carries that same Last-Modified.
    static constexpr std::int64_t Kept = 1000;
    static constexpr std::int64_t Mtime = 1700000000;
    LoopbackHttpServer server;
    testsupport::TempDir folder;
    Recorder recorder;
};

TEST_F(HostileServerDownloadTest, APartialAnswerThatDoesNotContinueTheKeptPartStartsOver) {
    const std::string content = Content(4000);
    const std::string rest = content.substr(Kept);
    struct Case {
        const char* Name;
        LoopbackReply Partial;
    };
    // In order: fewer bytes than the range announces; a range starting at 0; no Content-Range at
    // all; a range that matches its body but stops at 1499 of 4000; the right range from a file
    // modified 60 seconds later. None may be joined to the kept part.
    const std::vector<Case> cases = {
        {"short", LoopbackReply::Answer(206, rest.substr(0, 500),
                                        "Content-Range: bytes 1000-3999/4000\r\n" + Modified(Mtime))},
        {"from-zero",
         LoopbackReply::Answer(206, content, "Content-Range: bytes 0-3999/4000\r\n" + Modified(Mtime))},
        {"no-range", LoopbackReply::Answer(206, rest, Modified(Mtime))},
        {"not-to-the-end",
         LoopbackReply::Answer(206, rest.substr(0, 500),
                               "Content-Range: bytes 1000-1499/4000\r\n" + Modified(Mtime))},
        {"changed-since",
         LoopbackReply::Answer(206, rest, "Content-Range: bytes 1000-3999/4000\r\n" + Modified(Mtime + 60))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::string name = std::string(c.Name) + ".bin";
        testsupport::WriteFile(Temp(name), Content(5000).substr(0, Kept) + Trailer(Mtime));
        // The 304 confirms the kept part, the partial answer is rejected, and the full answer goes
        // to a third request. That request must carry neither Range nor If-Modified-Since, or the
        // server could again answer with something less than the whole file.
        server.Script({LoopbackReply::Answer(304, ""), c.Partial,
                       LoopbackReply::Answer(200, content, Modified(Mtime + 60))});
        // One server handles all the cases and its request list keeps growing, so each case counts
        // from here.
        const std::size_t before = server.Requests().size();
        WebRequestDownload download(server.BaseUrl() + "/");
        Run(download, name);
        EXPECT_EQ(download.errorCode(), Code::None);
        EXPECT_EQ(ReadFile(folder / name), content);
        const auto requests = server.Requests();
        ASSERT_EQ(requests.size(), before + 3);
        EXPECT_EQ(requests.back().Headers.find("Range:"), std::string::npos);
        EXPECT_EQ(requests.back().Headers.find("If-Modified-Since:"), std::string::npos);
    }
}

TEST_F(HostileServerDownloadTest, LengthsComeFromTheRangeAndTheTransfersOwnEnd) {
    const std::string content = Content(4000);
    const std::string rest = content.substr(Kept);
    // Builds a chunked answer with the whole body in one chunk. The size line is hexadecimal, so
    // 3000 bytes are announced as bb8. The closing zero chunk is the sole sign of a complete body;
    // finished = false leaves it out.
    auto chunked = [](const std::string& head, const std::string& body, bool finished) {
        char size[32];
        std::snprintf(size, sizeof size, "%zx\r\n", body.size());
        return Raw(head + "Transfer-Encoding: chunked\r\nConnection: close\r\n\r\n" + size + body +
                   (finished ? "\r\n0\r\n\r\n" : ""));
    };
    {
        SCOPED_TRACE("a chunked partial answer completes the kept part");
        testsupport::WriteFile(Temp("chunked.bin"), content.substr(0, Kept) + Trailer(Mtime));
        server.Script(
            {LoopbackReply::Answer(304, ""),
             chunked("HTTP/1.1 206 Partial\r\nContent-Range: bytes 1000-3999/4000\r\n" + Modified(Mtime),
                     rest, true)});
        WebRequestDownload download(server.BaseUrl() + "/");
        Run(download, "chunked.bin");
        EXPECT_EQ(download.errorCode(), Code::None);
        EXPECT_EQ(ReadFile(folder / "chunked.bin"), content);
        // No Content-Length is sent, so the total comes from the 4000 in Content-Range: 1000 kept
        // bytes and 3000 new ones.
        EXPECT_EQ(download.length(), 4000);
    }
    {
        SCOPED_TRACE("a chunked full answer cut short is a failure");
        // The chunk itself arrives whole, all 1500 bytes, and then the connection closes without
        // the zero chunk. Taking the close for the end would store a short file as finished.
        server.Script({chunked("HTTP/1.1 200 OK\r\n", content.substr(0, 1500), false)});
        WebRequestDownload download(server.BaseUrl() + "/");
        Run(download, "cut.bin");
        EXPECT_EQ(download.errorCode(), Code::DownloadError);
        EXPECT_FALSE(fs::exists(folder / "cut.bin"));
    }
}

TEST_F(HostileServerDownloadTest, NotModifiedToAnUnconditionalRequestEndsInAnError) {
    // No temporary file exists, so the request has no condition that a 304 could answer. It must
    // end after this one request instead of going on to a Range request or repeating itself.
    server.Script({LoopbackReply::Answer(304, "")});
    WebRequestDownload download(server.BaseUrl() + "/");
    platform::LogCapture log;
    Run(download, "n.bin");
    EXPECT_EQ(download.errorCode(), Code::NoResponse);
    EXPECT_EQ(server.Requests().size(), 1u);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "304"));
}

TEST_F(HostileServerDownloadTest, RedirectsAreFollowedUpToFive) {
    const std::string content = Content(3000);
    // The redirect has a body of its own, "moved", which must not end up in the file. The Location
    // is a bare path and is resolved against the same server.
    server.Script({LoopbackReply::Answer(302, "moved", "Location: /elsewhere.bin\r\n"),
                   LoopbackReply::Answer(200, content)});
    WebRequestDownload followed(server.BaseUrl() + "/");
    Run(followed, "moved.bin");
    EXPECT_EQ(followed.errorCode(), Code::None);
    EXPECT_EQ(ReadFile(folder / "moved.bin"), content);
    EXPECT_EQ(server.Requests().back().Path, "/elsewhere.bin");

    server.Script({LoopbackReply::Answer(301, "", "Location: /loop.bin\r\n")});
    const std::size_t before = server.Requests().size();
    WebRequestDownload looping(server.BaseUrl() + "/");
    Run(looping, "loop.bin");
    EXPECT_EQ(looping.errorCode(), Code::DownloadError);
    EXPECT_EQ(server.Requests().size() - before, 6u);  // the request and five redirects
    EXPECT_FALSE(fs::exists(folder / "loop.bin"));

    // The target exists on many machines, so following the redirect would copy a local file into
    // the download folder. A redirect to a file: address is an error instead.
    server.Script({LoopbackReply::Answer(302, "", "Location: file:///etc/passwd\r\n")});
    WebRequestDownload elsewhere(server.BaseUrl() + "/");
    Run(elsewhere, "file.bin");
    EXPECT_EQ(elsewhere.errorCode(), Code::DownloadError);
    EXPECT_FALSE(fs::exists(folder / "file.bin"));
}

TEST_F(HostileServerDownloadTest, CancelEndsABodyThatStalls) {
    LoopbackReply stalled =
        Raw("HTTP/1.1 200 OK\r\nContent-Length: 100000\r\n" + Modified(Mtime) + "\r\n" + Content(3000));
    // The server sends 3000 of the announced 100000 bytes and then keeps the connection open in
    // silence. Cancel has to end the wait for more data; the loop below allows it about three
    // seconds.
    stalled.Stall = true;
    server.Script({stalled});
    WebRequestDownload download(server.BaseUrl() + "/");
    recorder.Final = folder / "stall.bin";
    download.Start(folder.Path().string(), "stall.bin", 0, recorder.Notify(), recorder.Error(), 0);
    for (int i = 0; i < 400 && download.completedSize() < 3000; ++i)
        std::this_thread::sleep_for(5ms);
    ASSERT_EQ(download.completedSize(), 3000);
    download.Cancel();
    for (int i = 0; i < 600 && !download.isDone(); ++i)
        std::this_thread::sleep_for(5ms);
    ASSERT_TRUE(download.isDone());
    EXPECT_EQ(download.errorCode(), Code::Cancel);
    // A cancelled part is kept whole with its trailer, because the answer had a Last-Modified to
    // resume with.
    EXPECT_EQ(ReadFile(Temp("stall.bin")), Content(3000) + Trailer(Mtime));
}

TEST_F(HostileServerDownloadTest, AnEncodedBodyIsRefused) {
    // Storing the body as it comes would put encoded bytes under the real file name, so an encoded
    // answer fails even with status 200.
    server.Script({LoopbackReply::Answer(200, "\x1f\x8b compressed", "Content-Encoding: gzip\r\n")});
    WebRequestDownload download(server.BaseUrl() + "/");
    Run(download, "g.bin");
    EXPECT_EQ(download.errorCode(), Code::DownloadError);
    EXPECT_FALSE(fs::exists(folder / "g.bin"));
}

TEST_F(HostileServerDownloadTest, GoingOfflineKeepsTheResumablePart) {
    const std::string kept = Content(Kept) + Trailer(Mtime);
    testsupport::WriteFile(Temp("o.bin"), kept);
    Device::SetInternetReachabilityOverride(NetworkReachability::NotReachable);
    WebRequestDownload download(server.BaseUrl() + "/");
    Run(download, "o.bin");
    EXPECT_EQ(download.errorCode(), Code::NoResponse);
    // Comparing the whole file, trailer included, shows that a run without network does not open
    // the part for writing.
    EXPECT_EQ(ReadFile(Temp("o.bin")), kept);
    EXPECT_TRUE(server.Requests().empty());
}

}  // namespace
