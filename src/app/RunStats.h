// What the --stats file reports about a run: frame times, frames drawn, rate, start-up and memory.
#pragma once

#include <nlohmann/json.hpp>

#include <chrono>
#include <vector>

namespace pelmora {

/// Collects the time of every frame (from the end of one frame to the end of the next: windowed that
/// includes the wait for the frame cap, headless it is the frame's work). Collects nothing when off.
class RunStats {
  public:
    using Clock = std::chrono::steady_clock;

    /// On: room for expectedFrames is made now, so frames rarely allocate. The run starts now.
    RunStats(bool on, size_t expectedFrames);
    /// Call once at the end of every frame.
    void FrameEnded() {
        if (!on_) return;
        const Clock::time_point now = Clock::now();
        frameSeconds_.push_back(std::chrono::duration<float>(now - last_).count());
        last_ = now;
        if (frameSeconds_.size() == 1) firstEnded_ = now;
    }
    /// frames, fps (frames per second of real time after the first frame, whose cost is start-up),
    /// frameTimeMs {p50, p90, p99, max}, startupMs {phase: milliseconds since launch} and peakMemoryKb (the
    /// process's largest resident size).
    nlohmann::json ToJson() const;

  private:
    bool on_;
    Clock::time_point last_;
    Clock::time_point firstEnded_;
    std::vector<float> frameSeconds_;
};

}  // namespace pelmora
