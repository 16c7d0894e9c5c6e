/*
 * Reports an override when one is set, else the physical memory, which is queried once and then
 * cached.
 */
#include "platform/core/SystemInfo.h"

#include <unistd.h>

#include <cstdint>

namespace pelmora {
namespace {

std::optional<int>& Override() {
    static std::optional<int> megabytes;
    return megabytes;
}

int PhysicalMegabytes() {
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGE_SIZE);
    if (pages <= 0 || pageSize <= 0) return 0;
    // Widened to 64 bits before multiplying: 4194304 pages of 4096 bytes are 16384 MB, though the
    // byte count exceeds 32 bits.
    return static_cast<int>(static_cast<std::int64_t>(pages) * pageSize / (1024 * 1024));
}

}  // namespace

int SystemInfo::systemMemorySize() {
    if (Override()) return *Override();
    static const int physical = PhysicalMegabytes();
    return physical;
}

void SystemInfo::OverrideSystemMemorySize(std::optional<int> megabytes) {
    Override() = megabytes;
}

}  // namespace pelmora
