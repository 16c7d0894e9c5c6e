#include "app/RunStats.h"

#include "platform/core/StartupPhases.h"

#include <sys/resource.h>

#include <cmath>

namespace pelmora {
namespace {

double Milliseconds(double seconds) {
    // 0.0166667 s becomes 16667 microseconds, then 16.667 ms.
    return std::round(seconds * 1e6) / 1e3;  // to the microsecond
}

long PeakMemoryKb() {
    rusage usage{};
    return getrusage(RUSAGE_SELF, &usage) == 0 ? usage.ru_maxrss : 0;
}

}  // namespace

RunStats::RunStats(bool on) : on_(on), last_(Clock::now()) {}

nlohmann::json RunStats::ToJson() const {
    const double seconds = std::chrono::duration<double>(last_ - firstEnded_).count();
    const double played = frames_.count() == 0 ? 0.0 : static_cast<double>(frames_.count() - 1);
    nlohmann::json startup = nlohmann::json::object();
    for (const StartupPhases::Phase& phase : StartupPhases::phases())
        startup[phase.name] = Milliseconds(phase.milliseconds / 1e3);
    return {
        {"frames", frames_.count()},
        {"fps", seconds > 0.0 ? played / seconds : 0.0},
        {"frameTimeMs",
         {{"p50", Milliseconds(frames_.Percentile(50))},
          {"p90", Milliseconds(frames_.Percentile(90))},
          {"p99", Milliseconds(frames_.Percentile(99))},
          {"max", Milliseconds(frames_.max())}}},
        {"startupMs", startup},
        {"peakMemoryKb", PeakMemoryKb()},
    };
}

}  // namespace pelmora
