// Holds the windowed loop to its frame cap without drifting below it, showing frames at steady times.
#pragma once

#include <array>
#include <chrono>

namespace pelmora {

/// Every frame has a deadline one period after the previous one, so a late wake-up is made up by the
/// next frame instead of lost for good; when far behind (a stall, a dragged window) it starts over
/// from now rather than rushing frames out to catch up.
///
/// A frame is shown on its deadline rather than whenever its drawing happens to end, so the time
/// between shown frames stays steady while the work of each frame varies. Its work starts just early
/// enough for that: the deadline less the longest work of the recent frames and a margin, which keeps
/// the delay from input to screen that short.
class FramePacer {
  public:
    using Clock = std::chrono::steady_clock;

    /// The moment the next frame should be shown, now being the end of this frame's work; a cap of 0 or
    /// less means no cap (returns now). A change of the cap starts over.
    Clock::time_point NextDeadline(int framesPerSecond, Clock::time_point now);
    /// When the next frame's work should start, now being the moment the previous frame was shown:
    /// its deadline less the lead that recent frames' work needs (now itself without a cap).
    Clock::time_point WorkStart(int framesPerSecond, Clock::time_point now);
    /// The frame's work ended at now: remembered for the leads of the frames to come. Returns the
    /// deadline to show the frame on (now itself without a cap).
    Clock::time_point ShowAt(Clock::time_point now);

    /// Waits for WorkStart(); sleeps most of the way, then yields the last moment, since sleeps wake
    /// up late by a varying amount. Returns the moment the frame is meant to be shown: its deadline,
    /// or without a cap the start of its work.
    Clock::time_point WaitToWork(int framesPerSecond);
    /// Waits for ShowAt() the same way.
    void WaitToShow();

  private:
    Clock::duration Lead() const;

    Clock::time_point deadline_{};
    int framesPerSecond_ = 0;
    Clock::time_point workStarted_{};
    // The work of the last frames, oldest overwritten first.
    std::array<Clock::duration, 30> recentWork_{};
    size_t nextWork_ = 0;
};

}  // namespace pelmora
