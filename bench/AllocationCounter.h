// Counts a benchmark program's heap allocations by replacing the global operator new and delete.
// Each bench/*.cpp is its own program: include this header exactly once in it, since it defines the
// replacement operators (which may not be inline).
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace pelmora::bench {

/// Every allocation through operator new since the program started.
inline std::atomic<long long> allocationCount{0};

/// The number of heap allocations made so far; read it before and after the measured frames.
inline long long AllocationCount() {
    return allocationCount.load(std::memory_order_relaxed);
}

/// Runs `frame` once per benchmark iteration; reports and returns its heap allocations per frame.
template <class State, class Frame>
double MeasureFrames(State& state, Frame&& frame) {
    const long long before = AllocationCount();
    for ([[maybe_unused]] auto _ : state) frame();
    const double perFrame =
        static_cast<double>(AllocationCount() - before) / static_cast<double>(state.iterations());
    state.counters["allocs_per_frame"] = perFrame;
    return perFrame;
}

}  // namespace pelmora::bench

#if defined(__GNUC__) && !defined(__clang__)
// The replacement pairs malloc with free on purpose; GCC sees both inlined and takes them for a mismatch.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

void* operator new(std::size_t size) {
    pelmora::bench::allocationCount.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
