#pragma once
// Replaces malloc and its relatives with glibc's own allocator plus a count of the main thread's
// allocations (AllocationCounter.h). Include it in exactly one source file of a program. Sanitizer
// builds keep their own malloc and count nothing.
#include "platform/engine/AllocationCounter.h"

#if !defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>
#include <execinfo.h>

#include <cerrno>
#include <cstddef>
#include <cstring>
// clang's x86 intrinsics (reached through SDL.h) redeclare posix_memalign without noexcept, which it
// accepts only after the system's own declaration: have those come before the definitions below.
#if __has_include(<mm_malloc.h>)
#include <mm_malloc.h>
#endif

extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* pointer, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
void* __libc_valloc(std::size_t size);
void* __libc_pvalloc(std::size_t size);
}

namespace platform::AllocationHooks {

// Static initialisation runs on the main thread; static, not inline, so it is always emitted.
[[maybe_unused]] static const bool MainThreadKnown = (AllocationCounter::MainThread = pthread_self(), true);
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
    using namespace AllocationCounter;
    if (!Installed() || !pthread_equal(pthread_self(), MainThread)) return;
    Allocations.fetch_add(1, std::memory_order_relaxed);
    if (ClassifyDriver && !InClassify) {
        InClassify = true;  // the stack walk may allocate once itself
        if (InDriver()) DriverAllocations.fetch_add(1, std::memory_order_relaxed);
        InClassify = false;
    }
}

}  // namespace platform::AllocationHooks

extern "C" {
void* malloc(std::size_t size) noexcept {
    platform::AllocationHooks::Count();
    return __libc_malloc(size);
}
void* calloc(std::size_t count, std::size_t size) noexcept {
    platform::AllocationHooks::Count();
    return __libc_calloc(count, size);
}
void* realloc(void* pointer, std::size_t size) noexcept {
    platform::AllocationHooks::Count();
    return __libc_realloc(pointer, size);
}
void* reallocarray(void* pointer, std::size_t count, std::size_t size) noexcept {
    std::size_t bytes = 0;
    if (__builtin_mul_overflow(count, size, &bytes)) {
        errno = ENOMEM;
        return nullptr;
    }
    platform::AllocationHooks::Count();
    return __libc_realloc(pointer, bytes);
}
void* memalign(std::size_t alignment, std::size_t size) noexcept {
    platform::AllocationHooks::Count();
    return __libc_memalign(alignment, size);
}
void* aligned_alloc(std::size_t alignment, std::size_t size) noexcept {
    platform::AllocationHooks::Count();
    return __libc_memalign(alignment, size);
}
int posix_memalign(void** out, std::size_t alignment, std::size_t size) noexcept {
    if (alignment < sizeof(void*) || (alignment & (alignment - 1)) != 0) return EINVAL;
    platform::AllocationHooks::Count();
    void* memory = __libc_memalign(alignment, size);
    if (!memory) return ENOMEM;
    *out = memory;
    return 0;
}
void* valloc(std::size_t size) noexcept {
    platform::AllocationHooks::Count();
    return __libc_valloc(size);
}
void* pvalloc(std::size_t size) noexcept {
    platform::AllocationHooks::Count();
    return __libc_pvalloc(size);
}
}
#endif
