// The frame cap's deadlines, on a simulated clock: the loop's work and the sleep's late wake-ups are
// modelled.
#include "app/FramePacer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <vector>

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

// A loop at a cap of 60 that shows each frame on its deadline: the work of frame i takes work(i), and
// showing a frame takes half a millisecond. Returns the moments the frames were shown.
template <class Work>
std::vector<Clock::time_point> ShownFrames(int frames, Work work,
                                           std::vector<Clock::duration>* leads = nullptr) {
    FramePacer pacer;
    Clock::time_point now{};
    std::vector<Clock::time_point> shown;
    for (int i = 0; i < frames; ++i) {
        const Clock::time_point start = std::max(now, pacer.WorkStart(60, now));
        now = pacer.ShowAt(start + work(i));
        shown.push_back(now);
        if (leads) leads->push_back(now - start);
        now += 500us;
    }
    return shown;
}

double Milliseconds(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

TEST(FramePacer, FramesAreShownAtSteadyIntervalsWhileTheirWorkVaries) {
    // Work between 2 and 6 ms, scattered.
    const auto work = [](int i) {
        return 2ms + std::chrono::microseconds((static_cast<std::uint64_t>(i) * 2654435761u) % 4000);
    };
    std::vector<Clock::duration> leads;
    const std::vector<Clock::time_point> shown = ShownFrames(600, work, &leads);
    for (size_t i = 31; i < shown.size(); ++i) {
        EXPECT_NEAR(Milliseconds(shown[i] - shown[i - 1]), 1000.0 / 60, 0.001) << "frame " << i;
        // Work starts no earlier than the slowest recent frame needs, so input stays fresh.
        EXPECT_LE(Milliseconds(leads[i]), 7.0 + 0.001) << "frame " << i;
    }
    const auto inTenSeconds = std::count_if(shown.begin(), shown.end(),
                                            [&](Clock::time_point t) { return t - shown.front() < 10s; });
    EXPECT_NEAR(inTenSeconds, 600, 1);
}

TEST(FramePacer, ASlowFrameIsShownLateAndTheNextOneOnItsOwnDeadline) {
    const auto work = [](int i) { return i == 100 ? 12ms : 3ms; };
    const std::vector<Clock::time_point> shown = ShownFrames(200, work);
    EXPECT_GT(Milliseconds(shown[100] - shown[99]), 1000.0 / 60 + 5);  // the slow one is late
    // The next one is back on the deadline it always had: the schedule did not slip.
    for (size_t i = 101; i < shown.size(); ++i)
        EXPECT_NEAR(Milliseconds(shown[i] - shown[99]), (i - 99) * 1000.0 / 60, 0.001) << "frame " << i;
}

TEST(FramePacer, NoCapMeansNoWait) {
    FramePacer pacer;
    const Clock::time_point now = Clock::time_point{} + 5s;
    EXPECT_EQ(pacer.NextDeadline(0, now), now);
    EXPECT_EQ(pacer.NextDeadline(-1, now), now);
}

}  // namespace
}  // namespace pelmora
