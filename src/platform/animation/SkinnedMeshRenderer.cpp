// Bone list of the skinned mesh stand-in and its rebinding by name.
#include "platform/animation/SkinnedMeshRenderer.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Renderer.h"

namespace pelmora {
namespace {

Ref<GameObject> HandleOf(Transform* transform) {
    return transform ? Ref<GameObject>(transform->gameObject()) : Ref<GameObject>();
}

Transform* TransformOf(const Ref<GameObject>& handle) {
    GameObject* object = handle.Get();
    return object ? &object->transform() : nullptr;
}

}  // namespace

Transform* SkinnedMeshRenderer::bone(int index) const {
    if (index < 0 || index >= boneCount()) return nullptr;
    return TransformOf(bones_[index]);
}

void SkinnedMeshRenderer::SetBones(const std::vector<Transform*>& bones) {
    bones_.clear();
    for (Transform* b : bones) bones_.push_back(HandleOf(b));
}

std::vector<std::string> SkinnedMeshRenderer::BoneNames() const {
    std::vector<std::string> names;
    for (const Ref<GameObject>& b : bones_) names.push_back(b ? b->name() : std::string());
    return names;
}

Transform* SkinnedMeshRenderer::rootBone() const {
    return TransformOf(rootBone_);
}

void SkinnedMeshRenderer::SetRootBone(Transform* root) {
    rootBone_ = HandleOf(root);
}

Transform* SkinnedMeshRenderer::FindBone(std::string_view name) const {
    for (const Ref<GameObject>& b : bones_) {
        if (b && b->name() == name) return &b->transform();
    }
    return nullptr;
}

Transform* SkinnedMeshRenderer::FindDepthFirst(Transform& root, std::string_view name) {
    if (root.gameObject().name() == name) return &root;
    for (int i = 0; i < root.childCount(); ++i) {
        if (Transform* found = FindDepthFirst(*root.GetChild(i), name)) return found;
    }
    return nullptr;
}

int SkinnedMeshRenderer::RebindBones(Transform& skeletonRoot) {
    int missing = 0;
    std::vector<Transform*> rebound;
    for (const std::string& name : BoneNames()) {
        Transform* found = name.empty() ? nullptr : FindDepthFirst(skeletonRoot, name);
        if (!found) ++missing;
        rebound.push_back(found);
    }
    SetBones(rebound);
    SetRootBone(&skeletonRoot);
    return missing;
}

void SkinnedMeshRenderer::OnEnable() {
    engine().GetModule<Renderer>().Register(*this);
}
void SkinnedMeshRenderer::OnDisable() {
    engine().GetModule<Renderer>().Unregister(*this);
}

}  // namespace pelmora
