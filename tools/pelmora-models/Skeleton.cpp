// Proportions of a 1.7 m figure standing on the origin.
#include "Skeleton.h"

namespace pelmora::models {
namespace {

struct BoneData {
    const char* name;
    int parent;
    glm::vec3 offset;
};

// Rows are looked up by Bone value, so they must stay in the enum's order, with parents before
// children. Offsets are in metres.
const BoneData kBones[kBoneCount] = {
    {"Hips", -1, {0, 0.95f, 0}},
    {"Spine", Hips, {0, 0.1f, 0}},
    {"Chest", Spine, {0, 0.16f, 0}},
    {"Neck", Chest, {0, 0.22f, 0}},
    {"Head", Neck, {0, 0.08f, 0}},
    {"LeftUpperArm", Chest, {0.2f, 0.18f, 0}},
    {"LeftLowerArm", LeftUpperArm, {0.26f, 0, 0}},
    {"LeftHand", LeftLowerArm, {0.24f, 0, 0}},
    {"RightUpperArm", Chest, {-0.2f, 0.18f, 0}},
    {"RightLowerArm", RightUpperArm, {-0.26f, 0, 0}},
    {"RightHand", RightLowerArm, {-0.24f, 0, 0}},
    {"LeftUpperLeg", Hips, {0.1f, -0.05f, 0}},
    {"LeftLowerLeg", LeftUpperLeg, {0, -0.42f, 0}},
    {"LeftFoot", LeftLowerLeg, {0, -0.42f, 0}},
    {"RightUpperLeg", Hips, {-0.1f, -0.05f, 0}},
    {"RightLowerLeg", RightUpperLeg, {0, -0.42f, 0}},
    {"RightFoot", RightLowerLeg, {0, -0.42f, 0}},
};

}  // namespace

const char* Skeleton::Name(int bone) {
    return kBones[bone].name;
}

int Skeleton::Parent(int bone) {
    return kBones[bone].parent;
}

glm::vec3 Skeleton::Offset(int bone) {
    return kBones[bone].offset;
}

// Bind rotations are all identity, so adding the offsets up the chain is enough: LeftHand comes to
// x = 0.2 + 0.26 + 0.24 = 0.7 and y = 0.95 + 0.1 + 0.16 + 0.18 = 1.39.
glm::vec3 Skeleton::BindPosition(int bone) {
    glm::vec3 at(0.0f);
    for (int b = bone; b >= 0; b = kBones[b].parent) at += kBones[b].offset;
    return at;
}

glm::vec3 Skeleton::BindDirection(int bone) {
    // The range tests rely on each limb's bones being contiguous in the enum and on the legs
    // coming last; a bone added after RightFoot would count as a leg.
    if (bone >= LeftUpperArm && bone <= LeftHand) return {1, 0, 0};
    if (bone >= RightUpperArm && bone <= RightHand) return {-1, 0, 0};
    if (bone >= LeftUpperLeg) return {0, -1, 0};
    return {0, 1, 0};
}

}  // namespace pelmora::models
