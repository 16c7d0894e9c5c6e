// Keyframe sampling: step, linear (spherical for rotations) and cubic spline interpolation.
#include "platform/model/AnimationClip.h"

#include "platform/math/Quat.h"

#include <algorithm>

namespace pelmora {
namespace {

// The quaternion constructor takes w first, while channel values store it last; AsVector is the
// exact reverse.
Quaternion AsQuaternion(const Vector4& v) {
    return Quaternion(v.w, v.x, v.y, v.z);
}
Vector4 AsVector(const Quaternion& q) {
    return Vector4(q.x, q.y, q.z, q.w);
}

// The key value of key k: cubic splines keep three entries per key, the value in the middle.
const Vector4& KeyValue(const ClipChannel& channel, size_t k) {
    return channel.interpolation == ClipInterpolation::CubicSpline ? channel.values[k * 3 + 1]
                                                                   : channel.values[k];
}

// Cubic segment from key k to key k + 1, which must exist. It leaves with the last entry of key k
// and arrives with the first entry of key k + 1. Both tangents are multiplied by span because u
// runs from 0 to 1 while the tangents are per unit of time.
Vector4 Hermite(const ClipChannel& channel, size_t k, float u, float span) {
    const Vector4& p0 = channel.values[k * 3 + 1];
    const Vector4 m0 = channel.values[k * 3 + 2] * span;
    const Vector4& p1 = channel.values[(k + 1) * 3 + 1];
    const Vector4 m1 = channel.values[(k + 1) * 3] * span;
    const float u2 = u * u;
    const float u3 = u2 * u;
    // The weights give exactly p0 at u = 0 and p1 at u = 1; at u = 0.5 they are 0.5, 0.125, 0.5
    // and -0.125.
    return (2 * u3 - 3 * u2 + 1) * p0 + (u3 - 2 * u2 + u) * m0 + (-2 * u3 + 3 * u2) * p1 + (u3 - u2) * m1;
}

Vector4 Between(const ClipChannel& channel, size_t k, float u, float span) {
    switch (channel.interpolation) {
        case ClipInterpolation::Step:
            return KeyValue(channel, k);
        case ClipInterpolation::CubicSpline:
            return Hermite(channel, k, u, span);
        case ClipInterpolation::Linear:
            break;
    }
    if (channel.path == ClipChannelPath::Rotation) {
        return AsVector(
            Quat::Slerp(AsQuaternion(KeyValue(channel, k)), AsQuaternion(KeyValue(channel, k + 1)), u));
    }
    return KeyValue(channel, k) + (KeyValue(channel, k + 1) - KeyValue(channel, k)) * u;
}

// Whether key k is the last key at or before time (time lies inside the keys).
bool Brackets(const std::vector<float>& times, size_t k, float time) {
    // The bounds test comes first, so a stale cursor beyond the keys is rejected, not read. The
    // strict upper bound passes over keys that share a time.
    return k + 1 < times.size() && times[k] <= time && time < times[k + 1];
}

// The last key at or before time, trying the cursor and its successor before searching.
size_t FindKey(const std::vector<float>& times, float time, std::uint32_t& cursor) {
    size_t k = cursor;
    if (Brackets(times, k, time)) return k;
    if (Brackets(times, k + 1, time)) {
        ++cursor;
        return k + 1;
    }
    // upper_bound skips keys that share a time.
    k = static_cast<size_t>(std::upper_bound(times.begin(), times.end(), time) - times.begin()) - 1;
    cursor = static_cast<std::uint32_t>(k);
    return k;
}

// Where time falls among the (one or more) keys: between key k and the next by u over span seconds, or
// on key k itself when u is negative (at or past either end).
struct KeySpot {
    size_t k = 0;
    float u = -1.0f;
    float span = 0.0f;
};

KeySpot Locate(const std::vector<float>& times, float time, std::uint32_t& cursor) {
    if (!(time > times.front())) return {};
    if (time >= times.back()) return {times.size() - 1};
    const size_t k = FindKey(times, time, cursor);
    const float span = times[k + 1] - times[k];
    return {k, span > 0.0f ? (time - times[k]) / span : 0.0f, span};
}

Vector4 Finish(const ClipChannel& channel, Vector4 value) {
    if (channel.path == ClipChannelPath::Rotation) value = AsVector(Quat::Normalize(AsQuaternion(value)));
    return value;
}

// The value of a channel without keys: its property at rest.
Vector4 Rest(const ClipChannel& channel) {
    return channel.path == ClipChannelPath::Scale ? Vector4(1.0f) : Vector4(0, 0, 0, 1);
}

// The value of a channel with keys at spot, with rotations normalised; a spherical blend between keys
// comes back so already.
Vector4 AtSpot(const ClipChannel& channel, KeySpot spot) {
    if (spot.u < 0.0f) return Finish(channel, KeyValue(channel, spot.k));
    const Vector4 value = Between(channel, spot.k, spot.u, spot.span);
    return channel.interpolation == ClipInterpolation::Linear ? value : Finish(channel, value);
}

void Store(NodePose& target, ClipChannelPath path, const Vector4& value) {
    switch (path) {
        case ClipChannelPath::Translation:
            target.position = Vector3(value);
            break;
        case ClipChannelPath::Rotation:
            target.rotation = AsQuaternion(value);
            break;
        case ClipChannelPath::Scale:
            target.scale = Vector3(value);
            break;
    }
}

// Linear rotations only, and only where every key has its value, so every key sampled exists.
bool KeyedAhead(const ClipChannel& channel) {
    return channel.path == ClipChannelPath::Rotation && channel.interpolation == ClipInterpolation::Linear &&
           channel.values.size() >= channel.times.size();
}

}  // namespace

AnimationClip::AnimationClip(std::string name, std::vector<ClipChannel> channels)
    : name_(std::move(name)), channels_(std::move(channels)) {
    for (size_t c = 0; c < channels_.size(); ++c) {
        const ClipChannel& channel = channels_[c];
        if (!channel.times.empty()) duration_ = std::max(duration_, channel.times.back());
        // Exporters give every channel of a clip the same key times, mostly as one accessor.
        const bool shares = c > 0 && channel.times == channels_[c - 1].times;
        const size_t node = channel.node < 0 ? SIZE_MAX : static_cast<size_t>(channel.node);
        lanes_.push_back(
            {node, KeyedAhead(channel) ? rotationKeys_.size() : kNoKeys, !shares && !channel.times.empty()});
        if (lanes_.back().keys != kNoKeys) AddKeys(channel);
    }
}

void AnimationClip::AddKeys(const ClipChannel& channel) {
    for (size_t k = 0; k < channel.times.size(); ++k) {
        const Quaternion stored = AsQuaternion(channel.values[k]);
        if (k > 0) rotationKeys_.back().arc = Quat::ArcBetween(rotationKeys_.back().stored, stored);
        rotationKeys_.push_back({stored, Quat::Normalize(stored), {}});
    }
}

// The linear rotation that every shipped clip animates with, on its own short path from its keys
// worked out ahead: the same numbers as SampleChannel (u lies in [0, 1], so the arc's blend is exactly
// Slerp's, and along a still arc that is the key normalised).
Quaternion AnimationClip::KeyedRotation(const RotationKey& key, float u) {
    return u < 0.0f || key.arc.still ? key.normalised : Quat::SlerpAlong(key.stored, key.arc, u);
}

Vector4 AnimationClip::SampleChannel(const ClipChannel& channel, float time) {
    std::uint32_t cursor = 0;
    return SampleChannel(channel, time, cursor);
}

Vector4 AnimationClip::SampleChannel(const ClipChannel& channel, float time, std::uint32_t& cursor) {
    if (channel.times.empty()) return Rest(channel);
    return AtSpot(channel, Locate(channel.times, time, cursor));
}

void AnimationClip::Sample(float time, std::span<NodePose> pose) const {
    Sample(time, pose, {});
}

void AnimationClip::Sample(float time, std::span<NodePose> pose, std::span<std::uint32_t> cursors) const {
    KeySpot spot;
    // Held here: the pose writes below could alias the members, as far as the compiler knows.
    const std::span<const Lane> lanes(lanes_);
    const RotationKey* const rotationKeys = rotationKeys_.data();
    for (size_t c = 0; c < lanes.size(); ++c) {
        const Lane& lane = lanes[c];
        // A run of channels with the same times is located once, with the cursor of its first channel,
        // even when that channel's node is skipped: the ones after it need the key.
        if (lane.locates) {
            std::uint32_t scratch = 0;
            spot = Locate(channels_[c].times, time, c < cursors.size() ? cursors[c] : scratch);
        }
        if (lane.node >= pose.size()) continue;
        if (lane.keys != kNoKeys) {
            pose[lane.node].rotation = KeyedRotation(rotationKeys[lane.keys + spot.k], spot.u);
            continue;
        }
        const ClipChannel& channel = channels_[c];
        Store(pose[lane.node], channel.path, channel.times.empty() ? Rest(channel) : AtSpot(channel, spot));
    }
}

}  // namespace pelmora
