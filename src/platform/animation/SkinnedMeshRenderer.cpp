// Bone list of the skinned mesh stand-in and its rebinding by name.
#include "platform/animation/SkinnedMeshRenderer.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Renderer.h"

#include <algorithm>
#include <unordered_map>

namespace pelmora {
namespace {

// Bones are stored as handles to their game objects and turned back into transforms on each read,
// so a removed bone becomes null while its slot keeps its index. Rebinding goes by name: the
// current bones give their names, one walk of the new skeleton indexes its objects, and the
// matches replace the list in the same order. Enabling and disabling add the component to the
// engine's Renderer and take it out again.
Ref<GameObject> HandleOf(Transform* transform) {
    return transform ? Ref<GameObject>(transform->gameObject()) : Ref<GameObject>();
}

Transform* TransformOf(const Ref<GameObject>& handle) {
    GameObject* object = handle.Get();
    return object ? &object->transform() : nullptr;
}

using NameIndex = std::unordered_map<std::string_view, Transform*>;

// The first object of each name in depth-first order; a later object of the same name is not recorded.
void IndexDepthFirst(Transform& root, NameIndex& index) {
    // try_emplace leaves an existing key alone, so visiting a parent before its children decides
    // which duplicate wins. The keys are views that own no text, so the index serves only while
    // the names in the tree stay as they are.
    index.try_emplace(root.gameObject().name(), &root);
    for (int i = 0; i < root.childCount(); ++i) IndexDepthFirst(*root.GetChild(i), index);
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
        // Gaps are skipped before names are compared, so a search for an empty name cannot land on
        // one.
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

std::vector<Transform*> SkinnedMeshRenderer::FindAllDepthFirst(Transform& root,
                                                               std::span<const std::string> names) {
    NameIndex index;
    IndexDepthFirst(root, index);
    std::vector<Transform*> found;
    found.reserve(names.size());
    for (const std::string& name : names) {
        const auto at = index.find(name);
        // Misses are stored too, which keeps entry i matched to name i; a name listed twice gets
        // the same transform twice.
        found.push_back(at == index.end() ? nullptr : at->second);
    }
    return found;
}

int SkinnedMeshRenderer::RebindBones(Transform& skeletonRoot) {
    // The names must be read before SetBones clears the list, as they are the only link from the
    // old skeleton to the new.
    const std::vector<std::string> names = BoneNames();
    std::vector<Transform*> rebound = FindAllDepthFirst(skeletonRoot, names);
    // An empty name stands for a bone that was already missing; it must not match an unnamed object.
    for (size_t i = 0; i < names.size(); ++i) {
        if (names[i].empty()) rebound[i] = nullptr;
    }
    // Old gaps count again: bones "Hip", a gap and "Tail" on a skeleton that has only "Hip" return
    // 2.
    const int missing = static_cast<int>(std::count(rebound.begin(), rebound.end(), nullptr));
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
