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

ClipChannel Keys(int node, ClipChannelPath path, ClipInterpolation interpolation, std::vector<float> times,
                 std::vector<Vector4> values) {
    return {node, path, interpolation, std::move(times), std::move(values)};
}

// What sampling the clip must write: each channel's own value, channel after channel.
std::vector<NodePose> ChannelByChannel(const AnimationClip& clip, float t, std::vector<NodePose> pose) {
    for (const ClipChannel& channel : clip.channels()) {
        if (channel.node < 0 || static_cast<size_t>(channel.node) >= pose.size()) continue;
        const Vector4 v = AnimationClip::SampleChannel(channel, t);
        NodePose& target = pose[static_cast<size_t>(channel.node)];
        if (channel.path == ClipChannelPath::Translation) target.position = Vector3(v);
        if (channel.path == ClipChannelPath::Rotation) target.rotation = Quaternion(v.w, v.x, v.y, v.z);
        if (channel.path == ClipChannelPath::Scale) target.scale = Vector3(v);
    }
    return pose;
}

TEST(AnimationClip, EachChannelGetsItsOwnKeysWhicheverChannelsShareTheirTimes) {
    using enum ClipChannelPath;
    using enum ClipInterpolation;
    const std::vector<float> shared = {0.0f, 0.5f, 1.0f, 1.5f, 2.0f};
    const std::vector<float> own = {0.25f, 0.75f, 3.0f};
    const std::vector<float> later = {0.1f, 0.6f, 1.1f, 1.6f, 2.1f};  // as many keys as shared
    const Vector4 one(1.0f);
    // In-tangent, value and out-tangent of each of three keys.
    const std::vector<Vector4> spline = {{0, 0, 0, 0}, {1, 1, 1, 0}, {1, 0, 0, 0}, {0, 1, 0, 0}, {4, 0, 0, 0},
                                         {0, 0, 1, 0}, {0, 0, 0, 0}, {2, 2, 2, 0}, {0, 0, 0, 0}};
    // Runs of channels on the same times, broken by channels with times of their own or none; the first
    // of a run points at a node the pose lacks, so it is skipped while the rest of its run is not.
    const AnimationClip clip(
        "Mixed",
        {Keys(-1, Translation, Linear, shared, {one, one, one, one, one}),
         Keys(0, Translation, Linear, shared,
              {{0, 0, 0, 0}, {1, 0, 0, 0}, {1, 2, 0, 0}, {1, 2, 3, 0}, {0, 0, 0, 0}}),
         Keys(0, Rotation, Linear, shared, {Turn(0), Turn(0), Turn(0, -1.0f), Turn(40), Turn(40.5f)}),
         Keys(1, Translation, Linear, later,
              {{0, 0, 0, 0}, {0, 4, 0, 0}, {0, 0, 0, 0}, {4, 0, 0, 0}, {0, 0, 0, 0}}),
         Keys(1, Rotation, Linear, own, {Turn(10), Turn(80), Turn(-60)}),
         Keys(2, Rotation, Linear, shared, {Turn(90), Turn(0), Turn(0), Turn(170), Turn(-30)}),
         Keys(2, Scale, Step, shared, {one, one * 2.0f, one * 3.0f, one * 4.0f, one * 5.0f}),
         Keys(1, Scale, Linear, {}, {}), Keys(3, Rotation, Step, own, {Turn(20), Turn(50), Turn(5)}),
         Keys(3, Translation, CubicSpline, own, spline),
         Keys(9, Rotation, Linear, shared, {Turn(0), Turn(1), Turn(2), Turn(3), Turn(4)})});
    NodePose start;
    start.position = Vector3(7, 8, 9);
    start.scale = Vector3(0.5f);
    const float times[] = {-1.0f, 0.0f, 0.1f, 0.3f,  0.5f, 0.6f, 0.8f, 1.2f,  1.9f, 2.0f,
                           2.5f,  0.2f, 1.0f, 1.75f, 3.0f, 4.0f, 0.7f, 0.26f, 1.49f};
    // No cursors, fewer cursors than channels (the later runs sample without), one for every channel.
    for (size_t cursorCount : {size_t{0}, size_t{3}, clip.channels().size()}) {
        SCOPED_TRACE(cursorCount);
        std::vector<std::uint32_t> cursors(cursorCount, 0);
        for (float t : times) {
            std::vector<NodePose> pose(4, start);
            clip.Sample(t, pose, cursors);
            const std::vector<NodePose> expected = ChannelByChannel(clip, t, std::vector<NodePose>(4, start));
            for (size_t node = 0; node < pose.size(); ++node) {
                EXPECT_EQ(pose[node].position, expected[node].position) << "t=" << t << " node " << node;
                EXPECT_EQ(pose[node].rotation, expected[node].rotation) << "t=" << t << " node " << node;
                EXPECT_EQ(pose[node].scale, expected[node].scale) << "t=" << t << " node " << node;
            }
        }
    }
}

}  // namespace
}  // namespace pelmora
