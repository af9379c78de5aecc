#pragma once
// Replaces the global allocator of the benchmark program that includes it (in exactly one source file)
// with one that counts allocations, so a benchmark can report the heap allocations of a steady frame.
#include <atomic>
#include <cstdlib>
#include <new>

// g++ 12 cannot see that the replaced new and delete below pair malloc with free.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace benchalloc {
inline std::atomic<long long> Allocations{0};
}  // namespace benchalloc

void* operator new(std::size_t size) {
    benchalloc::Allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* memory = std::malloc(size ? size : 1)) return memory;
    throw std::bad_alloc();
}
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
