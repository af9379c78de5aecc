/*
 * Samples a monotonic clock and the allocation counter at the start of a frame and stores the
 * differences at its end. Begin and End must be called in pairs, since End measures against the
 * last Begin. Write and Summary only read the stored frames, so they can run in either order.
 */
#include "app/FrameStats.h"

#include "platform/engine/AllocationCounter.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>

using namespace platform;

namespace {

double NowSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

void FrameStats::Begin() {
    startAllocations_ = AllocationCounter::Allocations.load(std::memory_order_relaxed);
    startSeconds_ = NowSeconds();
}

void FrameStats::End() {
    // The clock is read first and the counter before push_back, so growth of the vector is not
    // charged to this frame.
    double seconds = NowSeconds();
    long long allocations = AllocationCounter::Allocations.load(std::memory_order_relaxed) - startAllocations_;
    frames_.push_back({(seconds - startSeconds_) * 1000.0, allocations});
}

bool FrameStats::Write(const std::string& path, std::string& outError) const {
    std::ofstream out(path, std::ios::trunc);
    if (!out) {
        outError = "cannot open it for writing";
        return false;
    }
    bool counted = AllocationCounter::Installed();
    out << "frame,ms,allocations\n";
    char line[64];
    for (std::size_t i = 0; i < frames_.size(); ++i) {
        std::snprintf(line, sizeof line, "%zu,%.3f,", i, frames_[i].Milliseconds);
        out << line;
        if (counted) out << frames_[i].Allocations;
        out << '\n';
    }
    // Flushing first brings buffered write errors, such as a full disk, into the stream state
    // tested next.
    out.flush();
    if (!out) {
        outError = "writing failed";
        return false;
    }
    return true;
}

std::string FrameStats::Summary() const {
    if (frames_.empty()) return "no frames";
    std::vector<double> times;
    times.reserve(frames_.size());
    long long allocations = 0;
    for (const Frame& frame : frames_) {
        times.push_back(frame.Milliseconds);
        allocations += frame.Allocations;
    }
    // Sorting lets both figures be picked by index: with 200 frames the median is entry 100 and
    // p99 is entry 198. For an even count the median is the upper of the two middle values.
    std::sort(times.begin(), times.end());
    char text[160];
    double perFrame = static_cast<double>(allocations) / static_cast<double>(frames_.size());
    if (AllocationCounter::Installed())
        std::snprintf(text, sizeof text, "%zu frames, median %.3f ms, p99 %.3f ms, %.2f allocations per frame",
                      times.size(), times[times.size() / 2], times[std::min(times.size() - 1, times.size() * 99 / 100)],
                      perFrame);
    else
        std::snprintf(text, sizeof text, "%zu frames, median %.3f ms, p99 %.3f ms (allocations not counted)",
                      times.size(), times[times.size() / 2], times[std::min(times.size() - 1, times.size() * 99 / 100)]);
    return text;
}
