#include "platform/model/AnimationClip.h"

#include "platform/math/Quat.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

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

Vector4 Turn(float degrees, float sign = 1.0f) {
    const Quaternion q = Quat::AngleAxis(degrees, Vector3(0, 1, 0));
    return Vector4(q.x, q.y, q.z, q.w) * sign;
}

TEST(AnimationClip, ARotationSampledFromItsClipMatchesTheSlerpOfItsKeysToTheBit) {
    struct Case {
        const char* what;
        std::vector<Vector4> keys;
    };
    const Case cases[] = {
        {"a wide swing", {Turn(0), Turn(80), Turn(-60)}},
        {"keys on opposite hemispheres", {Turn(10), Turn(70, -1.0f), Turn(20)}},
        {"nearly equal keys", {Turn(30), Turn(30.5f), Turn(30.5f, -1.0f)}},
        {"keys not of unit length", {Turn(0) * 2.0f, Turn(90) * 0.5f, Turn(45)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ClipChannel turn{
            0, ClipChannelPath::Rotation, ClipInterpolation::Linear, {0.0f, 1.0f, 2.0f}, c.keys};
        const AnimationClip clip("Turn", {turn});
        std::vector<NodePose> pose(1);
        std::uint32_t cursor = 0;
        for (float t : {-0.5f, 0.0f, 0.1f, 0.5f, 0.999f, 1.0f, 1.3f, 1.75f, 2.0f, 3.0f}) {
            clip.Sample(t, pose);
            const Vector4 expected = AnimationClip::SampleChannel(turn, t, cursor);
            EXPECT_EQ(pose[0].rotation, Quaternion(expected.w, expected.x, expected.y, expected.z)) << t;
        }
    }
    // Halfway from 10 degrees to the far-side copy of 70 turns through 40, the shorter way.
    const ClipChannel far{
        0, ClipChannelPath::Rotation, ClipInterpolation::Linear, {0.0f, 1.0f}, {Turn(10), Turn(70, -1.0f)}};
    std::vector<NodePose> pose(1);
    AnimationClip("Far", {far}).Sample(0.5f, pose);
    EXPECT_NEAR(Quat::Angle(Quat::Identity(), pose[0].rotation), 40.0f, 0.01f);
}

}  // namespace
}  // namespace pelmora
