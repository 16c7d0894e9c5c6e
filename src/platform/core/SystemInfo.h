// What the device reports about itself.
#pragma once

#include <optional>

namespace pelmora {

class SystemInfo {
  public:
    /// The system memory in megabytes (the machine's physical memory, or the override).
    static int systemMemorySize();
    /// Makes systemMemorySize report `megabytes` (a device profile, tests); nothing restores the real one.
    static void OverrideSystemMemorySize(std::optional<int> megabytes);
};

}  // namespace pelmora
