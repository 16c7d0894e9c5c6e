// The frame cap's deadlines, on a simulated clock: the loop's work and the sleep's late wake-ups are
// modelled.
#include "app/FramePacer.h"

#include <gtest/gtest.h>

#include <chrono>

namespace pelmora {
namespace {

using namespace std::chrono_literals;
using Clock = FramePacer::Clock;

// Frames started in ten simulated seconds at a cap of 60, each frame's work taking work and every
// wait waking up oversleep after its deadline.
int FramesInTenSeconds(Clock::duration work, Clock::duration oversleep) {
    FramePacer pacer;
    const Clock::time_point start{};
    Clock::time_point now = start;
    int frames = 0;
    while (now - start < 10s) {
        ++frames;
        now += work;
        const Clock::time_point deadline = pacer.NextDeadline(60, now);
        now = std::max(now, deadline + oversleep);
    }
    return frames;
}

TEST(FramePacer, LateWakeUpsAreMadeUpSoTheCapIsReached) {
    const struct {
        Clock::duration work, oversleep;
    } cases[] = {{3500us, 0us}, {3500us, 1ms}, {3500us, 3ms}, {15ms, 1500us}};
    for (const auto& c : cases) {
        const int frames = FramesInTenSeconds(c.work, c.oversleep);
        EXPECT_GE(frames, 599) << "work " << c.work.count() << " oversleep " << c.oversleep.count();
        EXPECT_LE(frames, 601) << "work " << c.work.count() << " oversleep " << c.oversleep.count();
    }
}

TEST(FramePacer, AfterAStallFramesFollowAtTheCapInsteadOfRushingToCatchUp) {
    FramePacer pacer;
    Clock::time_point now{};
    for (int i = 0; i < 10; ++i) now = pacer.NextDeadline(60, now + 1ms);
    now += 500ms;  // the window was dragged
    const Clock::time_point first = pacer.NextDeadline(60, now);
    const Clock::time_point second = pacer.NextDeadline(60, first + 1ms);
    EXPECT_GT(first, now);
    EXPECT_NEAR(std::chrono::duration<double>(second - first).count(), 1.0 / 60, 1e-6);
}

TEST(FramePacer, NoCapMeansNoWait) {
    FramePacer pacer;
    const Clock::time_point now = Clock::time_point{} + 5s;
    EXPECT_EQ(pacer.NextDeadline(0, now), now);
    EXPECT_EQ(pacer.NextDeadline(-1, now), now);
}

}  // namespace
}  // namespace pelmora
