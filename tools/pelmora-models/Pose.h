// Poses of the shared skeleton and clips as keyed poses, linearly interpolated.
#pragma once

#include "Skeleton.h"

#include <glm/gtc/quaternion.hpp>

#include <array>
#include <string>
#include <vector>

namespace pelmora::models {

/// Every bone's local rotation and the hips' offset from their bind place.
struct Pose {
    glm::vec3 hips{0.0f};
    std::array<glm::quat, kBoneCount> turns;

    Pose();
    /// Turns a bone by degrees about its own x (forward pitch: positive bends towards the front), y (to the
    /// character's left) and z (its left side up), applied yaw, then pitch, then roll.
    Pose& Turn(int bone, float pitch, float yaw, float roll);
    /// Points a limb: the upper bone along `upper` and the one below it along `lower`, both in the
    /// character's own frame (+z its front, +x its left), whatever the trunk does: turn the trunk first.
    Pose& Aim(int upperBone, glm::vec3 upper, glm::vec3 lower);
    /// Aims the left limb, and the right one mirrored (x negated): `upper` and `lower` are the left's.
    Pose& AimBoth(int leftUpperBone, glm::vec3 upper, glm::vec3 lower);
    /// The bone's rotation relative to the character's frame.
    glm::quat WorldTurn(int bone) const;
    /// Moves the hips by an offset from their bind place.
    Pose& Move(glm::vec3 offset);
};

struct Key {
    float time;
    Pose pose;
};

/// A named clip: full poses at increasing times.
struct Clip {
    std::string name;
    std::vector<Key> keys;

    float Duration() const { return keys.empty() ? 0.0f : keys.back().time; }
    /// The pose at a time between keys, as the game will interpolate it.
    Pose Sample(float time) const;
};

/// World placement of every bone in a pose, for checking poses numerically.
std::array<glm::mat4, kBoneCount> BoneWorlds(const Pose& pose);

}  // namespace pelmora::models
