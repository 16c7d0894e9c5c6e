// Bone lookup is the depth-first search by name, the root tested first; a name without a match is a gap.
#include "powers/BoneSetter.h"

#include "platform/animation/SkinnedMeshRenderer.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"

namespace pelmora {

void BoneSetter::Awake() {
    SetBones();
}

void BoneSetter::SetBones() {
    GameObject* root = skeletonRoot.Get();
    if (!root) {
        Debug::LogError("Root object is not set!");
        return;
    }
    SetBones(root->transform());
}

void BoneSetter::SetBones(Transform& root) {
    bones.assign(boneNames.size(), Ref<GameObject>());
    const std::vector<Transform*> found = SkinnedMeshRenderer::FindAllDepthFirst(root, boneNames);
    for (size_t i = 0; i < found.size(); ++i) {
        if (found[i]) bones[i] = Ref<GameObject>(found[i]->gameObject());
    }
    SkinnedMeshRenderer* mesh = GetComponent<SkinnedMeshRenderer>();
    if (!mesh) return;
    mesh->SetBones(found);
    mesh->SetRootBone(&root);
}

void BoneSetter::GetBoneNames() {
    if (const SkinnedMeshRenderer* mesh = GetComponent<SkinnedMeshRenderer>()) boneNames = mesh->BoneNames();
}

}  // namespace pelmora
