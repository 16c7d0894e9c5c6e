// Binding a skinned mesh to another skeleton by bone name.
#include "platform/animation/SkinnedMeshRenderer.h"
#include "platform/core/Engine.h"
#include "platform/core/LogCapture.h"
#include "powers/BoneSetter.h"

#include <gtest/gtest.h>

namespace pelmora {
namespace {

// Binding by bone name is checked on bare objects in a fresh engine: the names and a root go in,
// and the test reads back both the setter's own bone list and what the renderer now holds. The
// renderer is added before the setter, because adding the setter already runs one bind. After that
// the fields are filled in and SetBones or GetBoneNames is called by hand, with no frames stepped.
TEST(BoneSetter, WithoutARootItLogsAndChangesNothing) {
    Engine engine;
    LogCapture logs;
    GameObject& bone = GameObject::Create("Hips");
    GameObject& mesh = GameObject::Create("Step0");
    auto& renderer = mesh.AddComponent<SkinnedMeshRenderer>();
    renderer.SetBones({&bone.transform()});
    BoneSetter& setter = mesh.AddComponent<BoneSetter>();  // binds once when created
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "Root object is not set!"));
    setter.boneNames = {"Hips"};
    // The bind at creation logged this same message, so without clearing it the next check would
    // pass even if SetBones logged nothing.
    logs.Clear();
    setter.SetBones();
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "Root object is not set!"));
    EXPECT_TRUE(setter.bones.empty());
    EXPECT_EQ(renderer.bone(0), &bone.transform());
}

TEST(BoneSetter, FindsBonesByNameDepthFirstAndLeavesGapsForNamesWithoutABone) {
    Engine engine;
    LogCapture logs;
    GameObject& hips = GameObject::Create("Hips");
    GameObject& spine = GameObject::Create("Spine", &hips.transform());
    GameObject& hand = GameObject::Create("Hand", &spine.transform());
    GameObject::Create("Hand", &hips.transform());  // later in depth-first order than Spine's
    GameObject& mesh = GameObject::Create("Step0");
    auto& renderer = mesh.AddComponent<SkinnedMeshRenderer>();
    BoneSetter& setter = mesh.AddComponent<BoneSetter>();
    setter.boneNames = {"Hand", "Tail", "Hips"};
    setter.skeletonRoot = Ref<GameObject>(hips);
    setter.SetBones();
    // The unmatched name keeps its slot, so bone indices stay in step with boneNames: Hand 0, an
    // empty 1 for Tail, Hips 2. Dropping the gap would move Hips to 1.
    ASSERT_EQ(setter.bones.size(), 3u);
    EXPECT_EQ(setter.bones[0].Get(), &hand);
    EXPECT_FALSE(setter.bones[1]);
    EXPECT_EQ(setter.bones[2].Get(), &hips) << "the root itself is tested first";
    ASSERT_EQ(renderer.boneCount(), 3);
    EXPECT_EQ(renderer.bone(0), &hand.transform());
    EXPECT_EQ(renderer.bone(1), nullptr);
    EXPECT_EQ(renderer.rootBone(), &hips.transform());
}

TEST(BoneSetter, SetBonesWithARootLeavesSkeletonRootAndGetBoneNamesReadsTheMesh) {
    Engine engine;
    LogCapture logs;
    GameObject& own = GameObject::Create("Hips");
    GameObject& other = GameObject::Create("Hips");
    GameObject& mesh = GameObject::Create("Step0");
    mesh.AddComponent<SkinnedMeshRenderer>().SetBones({&own.transform(), nullptr});
    BoneSetter& setter = mesh.AddComponent<BoneSetter>();
    setter.GetBoneNames();
    EXPECT_EQ(setter.boneNames, (std::vector<std::string>{"Hips", ""}));
    setter.skeletonRoot = Ref<GameObject>(own);
    // Both roots have the same name, so only the object's identity shows which skeleton was
    // searched.
    setter.SetBones(other.transform());
    EXPECT_EQ(setter.skeletonRoot.Get(), &own);
    EXPECT_EQ(setter.bones[0].Get(), &other);
}

}  // namespace
}  // namespace pelmora
