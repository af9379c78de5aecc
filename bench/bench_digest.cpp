// Digest throughput over 64 MiB: our MD5 and CRC-32 (in memory and streamed from a file), against the
// system's md5sum on the same file and a plain zlib crc32 loop.
#include "platform/io/Crc32.h"
#include "platform/io/Md5.h"

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace {

// Must stay a multiple of both 8 and 1 MiB: Data() fills eight bytes per step and ZlibCrc32Loop
// reads whole 1 MiB pieces, and neither checks for a shorter tail. The present value is 67,108,864
// bytes, or 64 such pieces.
constexpr std::size_t kSize = 64u << 20;

// Built on the first call and shared afterwards. The fixed seed gives the same bytes on each run,
// so digests and timings can be compared between runs.
const std::vector<std::uint8_t>& Data() {
    static const std::vector<std::uint8_t> data = [] {
        std::vector<std::uint8_t> bytes(kSize);
        std::mt19937_64 random(7);
        for (std::size_t i = 0; i < kSize; i += 8) {
            std::uint64_t word = random();
            // Splits the word lowest byte first by shifting, so the contents do not depend on the
            // machine's byte order.
            for (int b = 0; b < 8; ++b)
                bytes[i + b] = static_cast<std::uint8_t>(word >> (8 * b));
        }
        return bytes;
    }();
    return data;
}

// Writes Data() to disk on the first call; later calls return the same path, so the file
// benchmarks and md5sum read identical bytes.
const std::filesystem::path& DataFile() {
    static const std::filesystem::path path = [] {
        std::filesystem::path file = std::filesystem::temp_directory_path() / "lovetrack-bench-digest.bin";
        // The stream is a temporary, closed at the end of this statement, so the file is complete
        // before the path is handed out.
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(Data().data()), static_cast<std::streamsize>(kSize));
        std::atexit([] { std::filesystem::remove(DataFile()); });
        return file;
    }();
    return path;
}

void Md5InMemory(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(platform::Md5::Hex(Data()));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kSize));
}

void Md5OfFile(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(platform::Md5::HexOfFile(DataFile()));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kSize));
}

// The external program, started once per iteration: includes its start-up and reading the file.
void Md5sumCommand(benchmark::State& state) {
    // The quotes keep a temporary folder with spaces in its name as one shell word.
    const std::string command = "md5sum '" + DataFile().string() + "'";
    // Computed ahead of the loop, so our own digest is not part of md5sum's time.
    const std::string expected = platform::Md5::Hex(Data());
    char line[256] = {};
    for (auto _ : state) {
        FILE* pipe = popen(command.c_str(), "r");
        bool read = pipe && std::fgets(line, sizeof line, pipe);
        // The order matters: pclose runs for every pipe that opened, even when reading failed, so
        // the child process is always reaped.
        if (!pipe || pclose(pipe) != 0 || !read) {
            state.SkipWithError("md5sum failed");
            return;
        }
    }
    // md5sum prints 32 hex digits and then the file name, so only the first 32 characters are
    // compared. The buffer holds the last iteration's line.
    if (std::string(line, 32) != expected) state.SkipWithError("md5sum disagrees with our digest");
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kSize));
}

void Crc32InMemory(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(platform::Crc32::Of(Data()));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kSize));
}

void Crc32OfFile(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(platform::Crc32::OfFile(DataFile()));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kSize));
}

// zlib called directly in 1 MiB pieces, the baseline our wrapper should match.
void ZlibCrc32Loop(benchmark::State& state) {
    const std::vector<std::uint8_t>& data = Data();
    for (auto _ : state) {
        // Gives zlib's starting value. Each piece then continues from the previous result, so the
        // 64 calls yield the same checksum as one call over the whole buffer.
        uLong crc = crc32(0L, Z_NULL, 0);
        for (std::size_t at = 0; at < kSize; at += 1u << 20)
            crc = crc32(crc, data.data() + at, 1u << 20);
        benchmark::DoNotOptimize(crc);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * kSize));
}

}  // namespace

BENCHMARK(Md5InMemory)->Unit(benchmark::kMillisecond);
BENCHMARK(Md5OfFile)->Unit(benchmark::kMillisecond);
// Wall time is needed because the hashing happens in a child process, whose work does not appear
// in this thread's CPU time.
BENCHMARK(Md5sumCommand)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(Crc32InMemory)->Unit(benchmark::kMillisecond);
BENCHMARK(Crc32OfFile)->Unit(benchmark::kMillisecond);
BENCHMARK(ZlibCrc32Loop)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
