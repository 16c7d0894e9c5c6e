// Keyframed animation of a model's nodes: translation, rotation and scale channels, sampled at a time.
#pragma once

#include "platform/math/MathTypes.h"
#include "platform/math/Quat.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace pelmora {

/// Local placement of one node.
struct NodePose {
    Vector3 position{0.0f};
    Quaternion rotation{1, 0, 0, 0};
    Vector3 scale{1.0f};
};

enum class ClipInterpolation { Step, Linear, CubicSpline };
enum class ClipChannelPath { Translation, Rotation, Scale };

/// Keys of one property of one node. Times are non-decreasing seconds. values holds one entry per key
/// (xyz, or a quaternion as xyzw), or for cubic splines three per key: in-tangent, value, out-tangent.
struct ClipChannel {
    int node = 0;
    ClipChannelPath path = ClipChannelPath::Translation;
    ClipInterpolation interpolation = ClipInterpolation::Linear;
    std::vector<float> times;
    std::vector<Vector4> values;
};

/// A named clip; its channels' node indices are checked against the model when it is loaded.
class AnimationClip {
  public:
    AnimationClip(std::string name, std::vector<ClipChannel> channels);

    const std::string& name() const { return name_; }
    /// Seconds from 0 to the last key of any channel.
    float duration() const { return duration_; }
    const std::vector<ClipChannel>& channels() const { return channels_; }

    /// Writes the animated properties at `time` seconds (clamped to the keys) into pose[node]; properties
    /// without a channel keep what the caller put there. Channels of nodes beyond pose are skipped.
    void Sample(float time, std::span<NodePose> pose) const;
    /// The same, with one key cursor per channel (index like channels()) kept by the caller between calls:
    /// playback moves a little each frame, so the key found last time is almost always still right.
    /// Channels beyond cursors sample without one.
    void Sample(float time, std::span<NodePose> pose, std::span<std::uint32_t> cursors) const;

    /// The value of one channel at `time` seconds; rotations come back normalised. cursor is the key
    /// used last time: checked first (and the key after it), searched for and updated when neither fits.
    static Vector4 SampleChannel(const ClipChannel& channel, float time, std::uint32_t& cursor);
    static Vector4 SampleChannel(const ClipChannel& channel, float time);

  private:
    // What Sample needs of one channel, worked out once.
    struct Lane {
        // The pose index, or the largest size_t for a negative node, so one comparison skips both.
        size_t node = 0;
        // Where the channel's keys start in rotationKeys_, or kNoKeys: sampled from the channel itself.
        size_t keys = 0;
        // The first of a run of channels with the same key times: the key found for it serves the run.
        bool locates = false;
    };
    static constexpr size_t kNoKeys = SIZE_MAX;
    // A key of a linear rotation: as stored (blends start from it), normalised (the value on the key,
    // and all along a still arc), and its arc to the next key (none after the last).
    struct RotationKey {
        Quaternion stored;
        Quaternion normalised;
        Quat::Arc arc;
    };
    void AddKeys(const ClipChannel& channel);
    static Quaternion KeyedRotation(const RotationKey& key, float u);

    std::string name_;
    std::vector<ClipChannel> channels_;
    std::vector<Lane> lanes_;
    // The keys of the linear rotations with a value for every key, channel after channel.
    std::vector<RotationKey> rotationKeys_;
    float duration_ = 0.0f;
};

}  // namespace pelmora
