/*
 * Builds poses from bone rotations relative to the parent bone, blends between keyed poses, and
 * turns a pose into world matrices. Aim reads the turns already stored on the limb's ancestors, so
 * the trunk has to be posed before the limbs; a later trunk turn carries the aimed limbs with it.
 */
#include "Pose.h"

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>

namespace pelmora::models {
namespace {

/// The shortest rotation taking direction `from` to direction `to`.
glm::quat FromTo(glm::vec3 from, glm::vec3 to) {
    from = glm::normalize(from);
    to = glm::normalize(to);
    const float d = glm::dot(from, to);
    // Opposite directions have a cross product near zero, which gives no axis, so half a turn
    // about a perpendicular is used. The helper axis changes to z when `from` is nearly vertical,
    // or this cross product would vanish too.
    if (d < -0.9999f) {
        const glm::vec3 axis = std::abs(from.y) < 0.9f ? glm::vec3(0, 1, 0) : glm::vec3(0, 0, 1);
        return glm::angleAxis(glm::pi<float>(), glm::normalize(glm::cross(from, axis)));
    }
    const glm::vec3 c = glm::cross(from, to);
    // Adding 1 to the cosine halves the angle: at 90 degrees, w = 1 and |c| = 1 normalise to 0.707
    // each, the cosine and sine of 45.
    return glm::normalize(glm::quat(1.0f + d, c.x, c.y, c.z));
}

}  // namespace

Pose::Pose() {
    turns.fill(glm::quat(1, 0, 0, 0));
}

Pose& Pose::Turn(int bone, float pitch, float yaw, float roll) {
    const glm::quat y = glm::angleAxis(glm::radians(yaw), glm::vec3(0, 1, 0));
    const glm::quat x = glm::angleAxis(glm::radians(pitch), glm::vec3(1, 0, 0));
    const glm::quat z = glm::angleAxis(glm::radians(roll), glm::vec3(0, 0, 1));
    turns[static_cast<size_t>(bone)] = y * x * z;
    return *this;
}

glm::quat Pose::WorldTurn(int bone) const {
    glm::quat turn(1, 0, 0, 0);
    for (int b = bone; b >= 0; b = Skeleton::Parent(b)) turn = turns[static_cast<size_t>(b)] * turn;
    return turn;
}

Pose& Pose::Aim(int upperBone, glm::vec3 upper, glm::vec3 lower) {
    const glm::vec3 bind = Skeleton::BindDirection(upperBone);
    const glm::quat parent = WorldTurn(Skeleton::Parent(upperBone));
    const glm::quat upperWorld = FromTo(bind, upper);
    // A world turn is parent * local, so the parent's inverse leaves the local part. The next line
    // does the same for the lower bone, whose parent turn is now upperWorld.
    turns[static_cast<size_t>(upperBone)] = glm::inverse(parent) * upperWorld;
    turns[static_cast<size_t>(upperBone + 1)] = glm::inverse(upperWorld) * FromTo(bind, lower);
    return *this;
}

Pose& Pose::AimBoth(int leftUpperBone, glm::vec3 upper, glm::vec3 lower) {
    const glm::vec3 mirror(-1, 1, 1);
    Aim(leftUpperBone, upper, lower);
    // Each limb has three bones and the right one follows the left: LeftUpperArm is 5,
    // RightUpperArm 8.
    return Aim(leftUpperBone + 3, upper * mirror, lower * mirror);
}

Pose& Pose::Move(glm::vec3 offset) {
    hips = offset;
    return *this;
}

// Needs at least one key. Times outside the clip hold the first or last pose.
Pose Clip::Sample(float time) const {
    if (time <= keys.front().time) return keys.front().pose;
    if (time >= keys.back().time) return keys.back().pose;
    size_t next = 1;
    while (keys[next].time < time) ++next;
    const Key& a = keys[next - 1];
    const Key& b = keys[next];
    // Here a.time < time <= b.time, so the divisor is positive. With keys at 0, 0.5 and 1, time
    // 0.75 gives t = 0.5 between the last two.
    const float t = (time - a.time) / (b.time - a.time);
    Pose pose;
    pose.hips = glm::mix(a.pose.hips, b.pose.hips, t);
    for (int bone = 0; bone < kBoneCount; ++bone) {
        const auto i = static_cast<size_t>(bone);
        pose.turns[i] = glm::slerp(a.pose.turns[i], b.pose.turns[i], t);
    }
    return pose;
}

std::array<glm::mat4, kBoneCount> BoneWorlds(const Pose& pose) {
    std::array<glm::mat4, kBoneCount> worlds;
    for (int bone = 0; bone < kBoneCount; ++bone) {
        const glm::vec3 offset = Skeleton::Offset(bone) + (bone == Hips ? pose.hips : glm::vec3(0.0f));
        const glm::mat4 local =
            glm::translate(glm::mat4(1.0f), offset) * glm::mat4_cast(pose.turns[static_cast<size_t>(bone)]);
        const int parent = Skeleton::Parent(bone);
        // One pass is enough because parents precede their children in the bone order.
        worlds[static_cast<size_t>(bone)] = parent < 0 ? local : worlds[static_cast<size_t>(parent)] * local;
    }
    return worlds;
}

}  // namespace pelmora::models
