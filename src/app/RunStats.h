// What the --stats file reports about a run: frame times, frames drawn, rate, start-up and memory.
#pragma once

#include "app/FrameTimeHistogram.h"

#include <nlohmann/json.hpp>

#include <chrono>

namespace pelmora {

/// Counts the time of every frame (from the end of one frame to the end of the next: windowed that
/// includes the wait for the frame cap, headless it is the frame's work) in a fixed-size histogram, so
/// any run length costs the same memory. Collects nothing when off.
class RunStats {
  public:
    using Clock = std::chrono::steady_clock;

    /// The run starts now.
    explicit RunStats(bool on);
    /// Call once at the end of every frame.
    void FrameEnded() {
        if (!on_) return;
        const Clock::time_point now = Clock::now();
        frames_.Add(std::chrono::duration<double>(now - last_).count());
        last_ = now;
        if (frames_.count() == 1) firstEnded_ = now;
    }
    /// frames, fps (frames per second of real time after the first frame, whose cost is start-up),
    /// frameTimeMs {p50, p90, p99, max}, startupMs {phase: milliseconds since launch} and peakMemoryKb (the
    /// process's largest resident size).
    nlohmann::json ToJson() const;

  private:
    bool on_;
    Clock::time_point last_;
    Clock::time_point firstEnded_;
    FrameTimeHistogram frames_;
};

}  // namespace pelmora
