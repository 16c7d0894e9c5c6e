#include "platform/core/ProcessHeap.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace pelmora {
namespace {

// The address sanitizer brings its own allocator, which keeps no heap of this kind.
#if defined(__linux__) && defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)

// The VmFlags line of the mapping that holds `address`, or empty when none does.
std::string FlagsOfMappingHolding(const void* address) {
    const auto at = reinterpret_cast<std::uintptr_t>(address);
    std::ifstream smaps("/proc/self/smaps");
    std::string line;
    bool inside = false;
    while (std::getline(smaps, line)) {
        std::uintptr_t from = 0, to = 0;
        char dash = 0;
        std::istringstream range(line);
        if (range >> std::hex >> from >> dash >> to && dash == '-' && line.find(' ') != std::string::npos &&
            line.find(':') > line.find(' ')) {
            inside = at >= from && at < to;
        } else if (inside && line.rfind("VmFlags:", 0) == 0) {
            return line;
        }
    }
    return {};
}

bool SystemOffersLargePages() {
    std::ifstream setting("/sys/kernel/mm/transparent_hugepage/enabled");
    std::string text((std::istreambuf_iterator<char>(setting)), std::istreambuf_iterator<char>());
    return !text.empty() && text.find("[never]") == std::string::npos;
}

TEST(ProcessHeapTest, LargeBlocksComeFromALargePageHeap) {
    if (!SystemOffersLargePages()) GTEST_SKIP() << "this system has no transparent large pages";
    ASSERT_TRUE(ProcessHeap::Prepare());
    // Larger than any free stretch the test process has yet, and far past the library's usual 128 KB
    // threshold, so without the preparation it would have had a mapping of its own.
    const auto block = std::make_unique<char[]>(4 * 1024 * 1024);
    // Its first page may sit just below the advised stretch, where the heap keeps its bookkeeping.
    const std::string flags = FlagsOfMappingHolding(block.get() + 2 * 1024 * 1024);
    ASSERT_FALSE(flags.empty());
    EXPECT_NE(flags.find(" hg"), std::string::npos) << flags;
}

#endif

}  // namespace
}  // namespace pelmora
