// Shared by the JSON input fuzz targets: a failed property aborts with its name, and logging is off
// (refusals are the expected outcome and would only slow the run).
#pragma once

#include "platform/core/Debug.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace pelmora::fuzz {

inline void Check(bool condition, const char* what) {
    if (condition) return;
    std::fprintf(stderr, "json fuzz: %s\n", what);
    std::abort();
}

inline std::string_view Text(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

}  // namespace pelmora::fuzz

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    pelmora::Debug::SetLevel(pelmora::LogLevel::Off);
    return 0;
}
