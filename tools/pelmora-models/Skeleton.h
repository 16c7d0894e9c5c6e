// The shared humanoid skeleton of the cast: bone names, parents and bind offsets (a T-pose, every bone
// unrotated), in the file's axes: +y up, +z the character's front, +x its left.
#pragma once

#include <glm/glm.hpp>

namespace pelmora::models {

enum Bone : int {
    Hips,
    Spine,
    Chest,
    Neck,
    Head,
    LeftUpperArm,
    LeftLowerArm,
    LeftHand,
    RightUpperArm,
    RightLowerArm,
    RightHand,
    LeftUpperLeg,
    LeftLowerLeg,
    LeftFoot,
    RightUpperLeg,
    RightLowerLeg,
    RightFoot,
    kBoneCount
};

class Skeleton {
  public:
    static const char* Name(int bone);
    static int Parent(int bone);
    /// From the parent bone, or from the origin for the hips.
    static glm::vec3 Offset(int bone);
    /// Where the bone sits in the bind pose.
    static glm::vec3 BindPosition(int bone);
    /// The way the bone points in the bind pose (towards its child): limbs only; up for the others.
    static glm::vec3 BindDirection(int bone);
};

}  // namespace pelmora::models
