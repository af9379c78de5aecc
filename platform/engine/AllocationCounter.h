#pragma once
// How many heap allocations the main thread has made, counted at the malloc level (malloc, calloc,
// realloc, the aligned forms: C++ new and the C libraries alike) by the hooks of AllocationHooks.h. A
// program that includes those hooks in one of its source files counts; any other, and every sanitizer
// build (the sanitizer owns malloc), reads zero and Installed() is false. Readers subtract two readings.
#include <pthread.h>

#include <atomic>

namespace platform::AllocationCounter {

inline std::atomic<long long> Allocations{0};
// While set, each counted allocation is also checked for the GL driver or the window system on its
// stack and counted again in DriverAllocations (slow: for a short diagnostic run only).
inline bool ClassifyDriver = false;
inline std::atomic<long long> DriverAllocations{0};
// Set by the hooks during static initialisation, which runs on the main thread.
inline pthread_t MainThread{};

inline bool Installed() {
    return MainThread != pthread_t{};
}

}  // namespace platform::AllocationCounter
