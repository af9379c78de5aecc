#pragma once
// The calling thread's CPU time: what the ratios of the benchmarks compare, so that other programs on
// this shared machine taking the core away do not count against either side.
#include <ctime>

namespace bench {

inline double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

}  // namespace bench
