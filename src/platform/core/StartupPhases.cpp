/*
 * Keeps a fixed table of named start-up moments. Mark measures the time since launch, stores it
 * and logs it, and phases gives a view of the filled part of the table.
 */
#include "platform/core/StartupPhases.h"

#include "platform/core/Debug.h"

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace pelmora {
namespace {

const std::chrono::system_clock::time_point kLoaded = std::chrono::system_clock::now();

// Fixed storage: marking a phase never allocates.
std::array<StartupPhases::Phase, 16> recorded;
size_t recordedCount = 0;

}  // namespace

double StartupPhases::MillisecondsSinceLaunch() {
    using namespace std::chrono;
    // The system clock is used because the launch value is wall-clock time, which a steady clock
    // couldn't be compared with.
    const auto now = system_clock::now();
    if (const char* launch = std::getenv("PELMORA_LAUNCH_NS"); launch && *launch) {
        const long long ns = std::strtoll(launch, nullptr, 10);
        // Text that doesn't parse gives 0 and falls back to kLoaded. The subtraction is done in
        // whole nanoseconds before the conversion to double, which keeps it exact: 2500000 ns
        // gives 2.5 ms.
        if (ns > 0)
            return static_cast<double>(duration_cast<nanoseconds>(now.time_since_epoch()).count() - ns) / 1e6;
    }
    return duration<double, std::milli>(now - kLoaded).count();
}

void StartupPhases::Mark(const char* name) {
    for (size_t i = 0; i < recordedCount; ++i) {
        if (std::strcmp(recorded[i].name, name) == 0) return;
    }
    // Once 16 phases are stored, further names are dropped without a log line.
    if (recordedCount == recorded.size()) return;
    const double ms = MillisecondsSinceLaunch();
    recorded[recordedCount++] = {name, ms};
    char line[128];
    std::snprintf(line, sizeof line, "Start-up: %s at %.1f ms", name, ms);
    Debug::LogDebug(line);
}

std::span<const StartupPhases::Phase> StartupPhases::phases() {
    return {recorded.data(), recordedCount};
}

}  // namespace pelmora
