#pragma once
// Counts every heap allocation the main thread makes, at the malloc level: malloc, calloc, realloc,
// reallocarray and the aligned forms, so C++ new (plain and aligned) and the C libraries (Bullet,
// SQLite, the GL driver) are all seen. glibc's own allocator does the work. Include it in exactly one
// source file of a benchmark program; the sanitizer presets own malloc, so there nothing is counted and
// benchalloc::Counts is false.
#include <pthread.h>

#include <atomic>
#include <cstddef>

namespace benchalloc {

// The main thread's allocations since the program started (a benchmark subtracts two readings).
inline std::atomic<long long> Allocations{0};
// While set, each counted allocation is also checked for the GL driver or the window system on its
// stack, and counted again in DriverAllocations (slow: for a short second run only).
inline bool ClassifyDriver = false;
inline std::atomic<long long> DriverAllocations{0};

}  // namespace benchalloc

#if !defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>
#include <execinfo.h>

#include <cerrno>
#include <cstring>

extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* pointer, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
void* __libc_valloc(std::size_t size);
void* __libc_pvalloc(std::size_t size);
}

namespace benchalloc {

inline constexpr bool Counts = true;
// Set during static initialisation, which runs on the main thread; zero (no thread) before that.
inline const pthread_t MainThread = pthread_self();
inline bool InClassify = false;

inline bool InDriver() {
    void* frames[48];
    int count = backtrace(frames, 48);
    for (int i = 0; i < count; ++i) {
        Dl_info info;
        if (!dladdr(frames[i], &info) || !info.dli_fname) continue;
        for (const char* library : {"_dri.so", "libGL", "libEGL", "libX11", "libxcb", "libSDL2"})
            if (std::strstr(info.dli_fname, library)) return true;
    }
    return false;
}

inline void Count() {
    if (!MainThread || !pthread_equal(pthread_self(), MainThread)) return;
    Allocations.fetch_add(1, std::memory_order_relaxed);
    if (ClassifyDriver && !InClassify) {
        InClassify = true;  // the stack walk may allocate once itself
        if (InDriver()) DriverAllocations.fetch_add(1, std::memory_order_relaxed);
        InClassify = false;
    }
}

}  // namespace benchalloc

extern "C" {
void* malloc(std::size_t size) noexcept {
    benchalloc::Count();
    return __libc_malloc(size);
}
void* calloc(std::size_t count, std::size_t size) noexcept {
    benchalloc::Count();
    return __libc_calloc(count, size);
}
void* realloc(void* pointer, std::size_t size) noexcept {
    benchalloc::Count();
    return __libc_realloc(pointer, size);
}
void* reallocarray(void* pointer, std::size_t count, std::size_t size) noexcept {
    std::size_t bytes = 0;
    if (__builtin_mul_overflow(count, size, &bytes)) {
        errno = ENOMEM;
        return nullptr;
    }
    benchalloc::Count();
    return __libc_realloc(pointer, bytes);
}
void* memalign(std::size_t alignment, std::size_t size) noexcept {
    benchalloc::Count();
    return __libc_memalign(alignment, size);
}
void* aligned_alloc(std::size_t alignment, std::size_t size) noexcept {
    benchalloc::Count();
    return __libc_memalign(alignment, size);
}
int posix_memalign(void** out, std::size_t alignment, std::size_t size) noexcept {
    if (alignment < sizeof(void*) || (alignment & (alignment - 1)) != 0) return EINVAL;
    benchalloc::Count();
    void* memory = __libc_memalign(alignment, size);
    if (!memory) return ENOMEM;
    *out = memory;
    return 0;
}
void* valloc(std::size_t size) noexcept {
    benchalloc::Count();
    return __libc_valloc(size);
}
void* pvalloc(std::size_t size) noexcept {
    benchalloc::Count();
    return __libc_pvalloc(size);
}
}
#else
namespace benchalloc {
inline constexpr bool Counts = false;
}  // namespace benchalloc
#endif
