#pragma once
// Per-frame figures of a real run (--stats FILE): how long each frame took and how many heap allocations
// the main thread made in it, written as CSV at exit with a summary line in the log.
#include <string>
#include <vector>

class FrameStats {
public:
    /// Marks the start of a frame.
    void Begin();
    /// Marks its end and keeps its figures (the keeping itself falls outside the measured span).
    void End();

    /// Writes "frame,ms,allocations" rows (allocations empty when the build cannot count them).
    bool Write(const std::string& path, std::string& outError) const;
    /// Median and 99th percentile frame time and mean allocations per frame, for the log.
    std::string Summary() const;

private:
    struct Frame {
        double Milliseconds;
        long long Allocations;
    };
    std::vector<Frame> frames_;
    long long startAllocations_ = 0;
    double startSeconds_ = 0;
};
