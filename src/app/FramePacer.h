// Holds the windowed loop to its frame cap without drifting below it.
#pragma once

#include <chrono>

namespace pelmora {

/// Every frame has a deadline one period after the previous one, so a late wake-up is made up by the
/// next frame instead of lost for good; when far behind (a stall, a dragged window) it starts over
/// from now rather than rushing frames out to catch up.
class FramePacer {
  public:
    using Clock = std::chrono::steady_clock;

    /// The moment the next frame should start, now being the end of this frame's work; a cap of 0 or
    /// less means no cap (returns now). A change of the cap starts over.
    Clock::time_point NextDeadline(int framesPerSecond, Clock::time_point now);
    /// Waits for the next deadline: sleeps most of the way, then yields the last moment, since sleeps
    /// wake up late by a varying amount.
    void Wait(int framesPerSecond);

  private:
    Clock::time_point deadline_{};
    int framesPerSecond_ = 0;
};

}  // namespace pelmora
