#include "app/FramePacer.h"

#include <thread>

namespace pelmora {
namespace {

// Further behind than this many frames, the loop gives up catching up.
constexpr int kMaxFramesBehind = 3;
// Sleeps end this long before the deadline; the rest is yielded away.
constexpr auto kSpinMargin = std::chrono::microseconds(1500);

}  // namespace

FramePacer::Clock::time_point FramePacer::NextDeadline(int framesPerSecond, Clock::time_point now) {
    if (framesPerSecond <= 0) {
        framesPerSecond_ = 0;
        return now;
    }
    const auto period =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / framesPerSecond));
    if (framesPerSecond != framesPerSecond_ || now - deadline_ > kMaxFramesBehind * period) {
        framesPerSecond_ = framesPerSecond;
        deadline_ = now;
    }
    deadline_ += period;
    return deadline_;
}

void FramePacer::Wait(int framesPerSecond) {
    const Clock::time_point deadline = NextDeadline(framesPerSecond, Clock::now());
    std::this_thread::sleep_until(deadline - kSpinMargin);
    while (Clock::now() < deadline) std::this_thread::yield();
}

}  // namespace pelmora
