// Bone lists of the skinned mesh stand-in and rebinding an outfit to a shared skeleton by name.
#include "platform/core/Engine.h"
#include "platform/animation/SkinnedMeshRenderer.h"

#include <gtest/gtest.h>

namespace pelmora {
namespace {

TEST(SkinnedMeshRenderer, RebindingFindsBonesByNameUnderTheNewSkeletonAndLeavesGapsForMissingOnes) {
    Engine engine;
    // The outfit's own bones.
    GameObject& outfitHip = GameObject::Create("Hip");
    GameObject& outfitSpine = GameObject::Create("Spine", &outfitHip.transform());
    GameObject& outfitTail = GameObject::Create("Tail", &outfitHip.transform());
    SkinnedMeshRenderer& mesh = GameObject::Create("Dress").AddComponent<SkinnedMeshRenderer>();
    mesh.SetBones({&outfitHip.transform(), &outfitSpine.transform(), &outfitTail.transform()});
    mesh.SetRootBone(&outfitHip.transform());
    EXPECT_EQ(mesh.FindBone("Spine"), &outfitSpine.transform());

    // The girl's skeleton, with a decoy "Spine" deeper in the first branch: depth first wins.
    GameObject& hip = GameObject::Create("Hip");
    GameObject& leg = GameObject::Create("Leg", &hip.transform());
    GameObject& deepSpine = GameObject::Create("Spine", &leg.transform());
    GameObject::Create("Spine", &hip.transform());
    EXPECT_EQ(mesh.RebindBones(hip.transform()), 1);
    ASSERT_EQ(mesh.boneCount(), 3);
    EXPECT_EQ(mesh.bone(0), &hip.transform());  // the root itself is tested first
    EXPECT_EQ(mesh.bone(1), &deepSpine.transform());
    EXPECT_EQ(mesh.bone(2), nullptr);
    EXPECT_EQ(mesh.rootBone(), &hip.transform());

    engine.Destroy(leg);
    engine.Step(1.0 / 60);
    EXPECT_EQ(mesh.bone(1), nullptr);  // a removed bone reads as a gap, never a dangling pointer
    EXPECT_EQ(mesh.FindBone("Spine"), nullptr);
}

}  // namespace
}  // namespace pelmora
