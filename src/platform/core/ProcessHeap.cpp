// How the C library's heap grows for this process.
#include "platform/core/ProcessHeap.h"

#include <cstdint>
#include <cstdlib>  // before the test below: it defines __GLIBC__

#if defined(__linux__) && defined(__GLIBC__)
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace pelmora {

#if defined(__linux__) && defined(__GLIBC__) && defined(MADV_HUGEPAGE)

namespace {

constexpr std::uintptr_t kLargePage = 2 * 1024 * 1024;
// Address space only: pages that are never touched cost nothing.
constexpr std::size_t kReserveBytes = 16 * 1024 * 1024;
constexpr int kKeepBytes = 64 * 1024 * 1024;
// The C library's ceiling for the threshold; below it every block comes from the heap.
constexpr int kHeapBlockLimit = 32 * 1024 * 1024;
// Growth after the reserved stretch, as the library would.
constexpr int kLaterGrowth = 1024 * 1024;

std::uintptr_t Break() {
    return reinterpret_cast<std::uintptr_t>(sbrk(0));
}

}  // namespace

bool ProcessHeap::Prepare() {
    mallopt(M_TRIM_THRESHOLD, kKeepBytes);
    mallopt(M_MMAP_THRESHOLD, kHeapBlockLimit);
    // A stretch already touched in small pages stays in small pages, so the advice must come before the
    // first touch, and the library's own bookkeeping must land outside it. Move the break to one page
    // below a large-page boundary (the library takes the gap as memory someone else took and carries on
    // above it), so the header of the first block sits in that page.
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const std::uintptr_t now = Break();
    const std::uintptr_t start = (now + page + kLargePage - 1) & ~(kLargePage - 1);
    if (sbrk(static_cast<intptr_t>(start - page - now)) == reinterpret_cast<void*>(-1)) return false;
    // One block of the whole reserve grows the heap once; the header of what is left above it lands in
    // the last large page, which stays small. Volatile, or the compiler drops the pair.
    mallopt(M_TOP_PAD, 0);
    void* volatile grow = std::malloc(kReserveBytes);
    std::free(grow);
    mallopt(M_TOP_PAD, kLaterGrowth);
    const std::uintptr_t end = Break() & ~(kLargePage - 1);
    if (end <= start) return false;
    return madvise(reinterpret_cast<void*>(start), end - start, MADV_HUGEPAGE) == 0;
}

#else

bool ProcessHeap::Prepare() {
    return false;
}

#endif

}  // namespace pelmora
