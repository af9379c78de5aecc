// Resumable downloader on loopback against a real nginx: throughput of a 100 MiB file reported 1 KiB at a
// time, beside curl's own command-line tool fetching the same file in the same run (the peer), the speed
// reported under a 200 KiB/s limit, and the bytes a resume saves.
#include "content/WebRequestDownload.h"
#include "platform/device/Device.h"
#include "platform/log/Log.h"

// Benchmark programs link only the game; the tests' nginx launcher is compiled in here.
#define GAME_PROGRAM_PATH ""
#include "tests/support/NginxServer.cpp"
#include "tests/support/TestSupport.cpp"

#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

namespace {

using Code = WebRequestDownload::ErrorCodeEnum;
// Setup builds the file from 100 blocks of 1 MiB, so this must change together with that loop; the
// throughput and the saved bytes are computed from it.
constexpr std::int64_t kBig = 100ll << 20;
// At 200 KiB/s these 2048 KiB take a little over 10 seconds, which is why the limited benchmark
// runs a single iteration.
constexpr std::int64_t kLimited = 2ll << 20;

// The server and download folder used by all the benchmarks. When nginx does not start, the
// constructor returns before serving anything, so each benchmark must check Running() before it
// downloads.
struct Setup {
    testsupport::NginxServer Nginx;
    testsupport::TempDir Folder;
    Setup() {
        platform::Log::SetMinimumLevel(platform::LogLevel::Error);
        // Fixes the reachability answer, so the runs do not depend on how this machine is
        // connected.
        platform::Device::SetInternetReachabilityOverride(
            platform::NetworkReachability::ReachableViaLocalAreaNetwork);
        if (!Nginx.Running()) return;
        std::string block(1 << 20, '\0');
        // The first term repeats every 256 bytes; the second adds one per 4 KiB page, so the 256
        // pages of a block all differ. For example, byte 0 is 0 and byte 4096 is 1, as 4096 * 31
        // is a multiple of 256.
        for (std::size_t i = 0; i < block.size(); ++i)
            block[i] = static_cast<char>(i * 31 + i / 4096);
        std::string big;
        big.reserve(kBig);
        for (int i = 0; i < 100; ++i)
            big += block;
        Nginx.Serve("big.bin", big);
        Nginx.Serve("limited.bin", big.substr(0, kLimited));
    }
};

// Created on first use, so nginx is started and the 100 MiB file built once for the whole program.
Setup& Shared() {
    static Setup setup;
    return setup;
}

// Removes the finished file and the partial ".download" beside it, so that the next Start begins
// from nothing. Files that do not exist are no error here.
void Clean(const std::string& name) {
    std::error_code ignored;
    std::filesystem::remove(Shared().Folder / name, ignored);
    std::filesystem::remove(Shared().Folder.Path() / (name + ".download"), ignored);
}

// Polls once per millisecond, which can add about that much to a measured time. Returning says
// only that the run ended, so callers look at errorCode() to learn whether it succeeded.
void WaitDone(const WebRequestDownload& download) {
    while (!download.isDone())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void BM_Download100MiB(benchmark::State& state) {
    Setup& setup = Shared();
    if (!setup.Nginx.Running()) return state.SkipWithError("nginx is not available");
    WebRequestDownload download(setup.Nginx.BaseUrl());
    for (auto _ : state) {
        Clean("big.bin");
        download.Start(setup.Folder.Path().string(), "big.bin", 0, nullptr, nullptr, 0);
        WaitDone(download);
        if (download.errorCode() != Code::None) return state.SkipWithError("download failed");
    }
    state.SetBytesProcessed(state.iterations() * kBig);
}
// Wall time is used because this thread mostly sleeps in WaitDone, so its CPU time would say
// little about the transfer. The fixed count bounds the run at 300 MiB.
BENCHMARK(BM_Download100MiB)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// The same file through curl's command-line tool, timed in turn with ours; "ratio" is ours over curl's.
void BM_Download100MiBBesideCurlTool(benchmark::State& state) {
    Setup& setup = Shared();
    if (!setup.Nginx.Running()) return state.SkipWithError("nginx is not available");
    // Probes for the tool first, so a machine without curl skips the benchmark instead of
    // reporting a failed transfer.
    if (std::system("curl --version >/dev/null 2>&1") != 0) return state.SkipWithError("no curl tool");
    WebRequestDownload download(setup.Nginx.BaseUrl());
    // The file name is appended directly, so BaseUrl() has to end in a slash. Output goes to the
    // same folder as our download, so both write to the same disk.
    const std::string command = "curl -s -o '" + (setup.Folder / "curl.bin").string() + "' '" +
                                setup.Nginx.BaseUrl() + "big.bin'";
    double ours = 0, curls = 0;
    for (auto _ : state) {
        Clean("big.bin");
        // The clock starts after Clean, so deleting the old file is not charged to our side.
        auto begin = std::chrono::steady_clock::now();
        download.Start(setup.Folder.Path().string(), "big.bin", 0, nullptr, nullptr, 0);
        WaitDone(download);
        ours += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        if (download.errorCode() != Code::None) return state.SkipWithError("download failed");
        // This span includes launching the shell and curl, not just the transfer.
        begin = std::chrono::steady_clock::now();
        if (std::system(command.c_str()) != 0) return state.SkipWithError("curl failed");
        curls += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    }
    state.counters["ours_ms"] = ours * 1000 / static_cast<double>(state.iterations());
    state.counters["curl_tool_ms"] = curls * 1000 / static_cast<double>(state.iterations());
    // Both totals cover the same iterations, so the count cancels out. With 1.5 s for ours and 2.0
    // s for curl the ratio is 0.75; below 1 means ours was faster.
    state.counters["ratio"] = ours / curls;
}
BENCHMARK(BM_Download100MiBBesideCurlTool)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

void BM_DownloadLimited200KiBs(benchmark::State& state) {
    Setup& setup = Shared();
    if (!setup.Nginx.Running()) return state.SkipWithError("nginx is not available");
    WebRequestDownload download(setup.Nginx.BaseUrl());
    // Atomic so that the progress callback may store it from another thread while this one waits.
    std::atomic<float> lastSpeed = 0;
    for (auto _ : state) {
        Clean("limited.bin");
        download.Start(
            setup.Folder.Path().string(), "limited.bin", 0,
            [&](WebRequestDownload&, std::int64_t bytes, float speed, float) {
                // Keeps the speed from the latest report that carried bytes; a report with none
                // leaves the earlier figure in place.
                if (bytes > 0) lastSpeed = speed;
            },
            nullptr, 200);
        WaitDone(download);
    }
    state.counters["reported_KiB_per_s"] = lastSpeed.load();
    state.SetBytesProcessed(state.iterations() * kLimited);
}
BENCHMARK(BM_DownloadLimited200KiBs)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

// Half of the file is kept from a cancelled run; the resumed run fetches only the rest.
void BM_ResumeAfterHalf(benchmark::State& state) {
    Setup& setup = Shared();
    if (!setup.Nginx.Running()) return state.SkipWithError("nginx is not available");
    WebRequestDownload download(setup.Nginx.BaseUrl());
    std::int64_t fetched = 0;
    for (auto _ : state) {
        // Preparing the partial file is kept out of the measured time; only the resumed run
        // counts.
        state.PauseTiming();
        Clean("big.bin");
        download.Start(
            setup.Folder.Path().string(), "big.bin", 0,
            [&](WebRequestDownload& self, std::int64_t, float, float progress) {
                // Cancels at the first report of half or more, so the part kept may be somewhat
                // larger than 50 MiB.
                if (progress >= 0.5f) self.Cancel();
            },
            nullptr, 0);
        WaitDone(download);
        state.ResumeTiming();
        // There must be no Clean before this call: the partial file left by the cancelled run is
        // what it continues from.
        download.Start(setup.Folder.Path().string(), "big.bin", 0, nullptr, nullptr, 0);
        WaitDone(download);
        if (download.errorCode() != Code::None) return state.SkipWithError("resume failed");
        // Read as the bytes this run transferred, not the size of the file. If it is 49 MiB, the
        // counters show 49 resumed and 51 saved. Each iteration overwrites it, so the last one is
        // reported.
        fetched = download.completedSize();
    }
    state.counters["resumed_MiB"] = static_cast<double>(fetched) / (1 << 20);
    state.counters["saved_MiB"] = static_cast<double>(kBig - fetched) / (1 << 20);
}
BENCHMARK(BM_ResumeAfterHalf)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
