/*
 * Summarises the recorded frame times as the JSON of a run. Sorting works on a copy, so the
 * recorded order stays intact and ToJson can be called more than once.
 */
#include "app/RunStats.h"

#include "platform/core/StartupPhases.h"

#include <sys/resource.h>

#include <algorithm>
#include <cmath>

namespace pelmora {
namespace {

// Nearest-rank percentile of sorted values (percent in (0, 100]); 0 without values.
double Percentile(const std::vector<float>& sorted, double percent) {
    if (sorted.empty()) return 0.0;
    // With 10 values, p50 gives rank 5 and index 4; p99 gives 9.9, rounded up to rank 10, the
    // largest.
    const auto rank = static_cast<size_t>(std::ceil(percent / 100.0 * static_cast<double>(sorted.size())));
    return sorted[std::clamp<size_t>(rank, 1, sorted.size()) - 1];
}

double Milliseconds(double seconds) {
    // 0.0166667 s becomes 16667 microseconds, then 16.667 ms.
    return std::round(seconds * 1e6) / 1e3;  // to the microsecond
}

long PeakMemoryKb() {
    rusage usage{};
    return getrusage(RUSAGE_SELF, &usage) == 0 ? usage.ru_maxrss : 0;
}

}  // namespace

RunStats::RunStats(bool on, size_t expectedFrames) : on_(on), last_(Clock::now()) {
    if (on_) frameSeconds_.reserve(expectedFrames);
}

nlohmann::json RunStats::ToJson() const {
    std::vector<float> sorted = frameSeconds_;
    std::sort(sorted.begin(), sorted.end());
    const double seconds = std::chrono::duration<double>(last_ - firstEnded_).count();
    // The interval starts at the end of the first frame, so that frame is not counted: 61 frames
    // with one second between first and last end give 60 fps. A single frame spans zero seconds
    // and reports 0.
    const double played = sorted.empty() ? 0.0 : static_cast<double>(sorted.size() - 1);
    nlohmann::json startup = nlohmann::json::object();
    for (const StartupPhases::Phase& phase : StartupPhases::phases())
        startup[phase.name] = Milliseconds(phase.milliseconds / 1e3);
    return {
        {"frames", sorted.size()},
        {"fps", seconds > 0.0 ? played / seconds : 0.0},
        {"frameTimeMs",
         {{"p50", Milliseconds(Percentile(sorted, 50))},
          {"p90", Milliseconds(Percentile(sorted, 90))},
          {"p99", Milliseconds(Percentile(sorted, 99))},
          {"max", Milliseconds(sorted.empty() ? 0.0 : sorted.back())}}},
        {"startupMs", startup},
        {"peakMemoryKb", PeakMemoryKb()},
    };
}

}  // namespace pelmora
