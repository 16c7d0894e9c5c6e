#include "app/FramePacer.h"

#include <algorithm>
#include <thread>

namespace pelmora {
namespace {

// Further behind than this many frames, the loop gives up catching up.
constexpr int kMaxFramesBehind = 3;
// Sleeps end this long before the moment waited for; the rest is yielded away.
constexpr auto kSpinMargin = std::chrono::microseconds(1500);
// Room beyond the longest recent work, for a frame a little slower than those.
constexpr auto kWorkMargin = std::chrono::microseconds(1000);

FramePacer::Clock::duration Period(int framesPerSecond) {
    return std::chrono::duration_cast<FramePacer::Clock::duration>(
        std::chrono::duration<double>(1.0 / framesPerSecond));
}

void WaitUntil(FramePacer::Clock::time_point moment) {
    std::this_thread::sleep_until(moment - kSpinMargin);
    while (FramePacer::Clock::now() < moment) std::this_thread::yield();
}

}  // namespace

FramePacer::Clock::time_point FramePacer::NextDeadline(int framesPerSecond, Clock::time_point now) {
    if (framesPerSecond <= 0) {
        framesPerSecond_ = 0;
        deadline_ = now;
        return now;
    }
    const Clock::duration period = Period(framesPerSecond);
    if (framesPerSecond != framesPerSecond_ || now - deadline_ > kMaxFramesBehind * period) {
        framesPerSecond_ = framesPerSecond;
        deadline_ = now;
    }
    deadline_ += period;
    return deadline_;
}

FramePacer::Clock::duration FramePacer::Lead() const {
    const Clock::duration longest = *std::max_element(recentWork_.begin(), recentWork_.end());
    return longest + kWorkMargin;
}

FramePacer::Clock::time_point FramePacer::WorkStart(int framesPerSecond, Clock::time_point now) {
    const Clock::time_point deadline = NextDeadline(framesPerSecond, now);
    workStarted_ = std::max(now, deadline - Lead());
    return workStarted_;
}

FramePacer::Clock::time_point FramePacer::ShowAt(Clock::time_point now) {
    recentWork_[nextWork_] = now - workStarted_;
    nextWork_ = (nextWork_ + 1) % recentWork_.size();
    return std::max(now, deadline_);
}

FramePacer::Clock::time_point FramePacer::WaitToWork(int framesPerSecond) {
    WaitUntil(WorkStart(framesPerSecond, Clock::now()));
    // The frame's work is timed from when it really starts, a late wake-up included.
    workStarted_ = Clock::now();
    return framesPerSecond > 0 ? deadline_ : workStarted_;
}

void FramePacer::WaitToShow() {
    WaitUntil(ShowAt(Clock::now()));
}

}  // namespace pelmora
