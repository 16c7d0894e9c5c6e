#include "platform/model/AnimationClip.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

namespace pelmora {
namespace {

// x rises by 1 per second, except at t = 2 where two keys share the time and x jumps up by 10.
ClipChannel Ramp() {
    ClipChannel channel;
    channel.times = {0, 1, 2, 2, 3, 4, 5, 6, 7, 8};
    for (float t : channel.times) channel.values.emplace_back(t, 0, 0, 0);
    for (size_t k = 3; k < channel.values.size(); ++k) channel.values[k].x += 10.0f;
    return channel;
}

float Expected(float t) {
    const float clamped = std::clamp(t, 0.0f, 8.0f);
    return clamped >= 2.0f ? clamped + 10.0f : clamped;
}

TEST(AnimationClip, AKeptCursorGivesTheSameValuesWhereverTheNextTimeLands) {
    const ClipChannel channel = Ramp();
    std::uint32_t cursor = 0;
    // Small steps forwards, the shared key time, jumps forwards and back over many keys, past both ends.
    const float sequence[] = {0.1f, 0.5f, 1.0f, 1.5f, 2.0f,  2.5f,  3.0f, 3.25f, 7.5f,   0.75f, 6.0f,
                              5.9f, 8.0f, 9.0f, 4.5f, -1.0f, 1.99f, 2.0f, 4.0f,  3.999f, 7.99f};
    for (float t : sequence) {
        EXPECT_FLOAT_EQ(AnimationClip::SampleChannel(channel, t, cursor).x, Expected(t)) << "t=" << t;
        EXPECT_LT(cursor, channel.times.size()) << "t=" << t;
    }
}

TEST(AnimationClip, ACursorLeftFromAnotherClipIsOnlyAHintAndSamplesFromTheseKeys) {
    const ClipChannel channel = Ramp();
    for (std::uint32_t stale : {0u, 3u, 8u, 9u, 40u, ~0u}) {
        std::uint32_t cursor = stale;
        EXPECT_FLOAT_EQ(AnimationClip::SampleChannel(channel, 4.5f, cursor).x, 14.5f) << stale;
        EXPECT_EQ(cursor, 5u) << stale;  // the key at 4 s
    }
}

}  // namespace
}  // namespace pelmora
