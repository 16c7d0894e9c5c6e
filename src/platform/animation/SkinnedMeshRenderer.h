// A skinned mesh: its loaded mesh and skin (or only a mesh name on stand-ins), the bones that deform it, in
// the mesh's order, and a root bone.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace pelmora {

class Material;
struct ModelMesh;
struct ModelSkin;

/// Holds its bones as handles to their objects, so a removed bone reads as null instead of dangling.
class SkinnedMeshRenderer : public Component {
  public:
    std::string mesh;  // name of the mesh asset it draws
    /// The loaded mesh it deforms and the skin with its bind matrices (bone order); null on stand-ins.
    std::shared_ptr<const ModelMesh> sharedMesh;
    std::shared_ptr<const ModelSkin> skin;
    /// Null draws the mesh's own colours; set, its albedo tints them (a locked look, a highlight).
    std::shared_ptr<Material> material;

    int boneCount() const { return static_cast<int>(bones_.size()); }
    /// Bone i in the mesh's order; null when out of range, never bound or removed.
    Transform* bone(int index) const;
    /// Replaces the whole bone list (entries may be null: gaps in the binding).
    void SetBones(const std::vector<Transform*>& bones);
    /// The bones' names in order; empty strings for gaps.
    std::vector<std::string> BoneNames() const;
    Transform* rootBone() const;
    void SetRootBone(Transform* root);
    /// The first bound bone with that name, or null.
    Transform* FindBone(std::string_view name) const;
    /// Rebinds to another skeleton: for each current bone name, the first transform of that name under
    /// `skeletonRoot` (the root itself first, then depth first in child order); no match leaves a gap.
    /// The root bone becomes skeletonRoot. Returns the number of names that found no bone.
    int RebindBones(Transform& skeletonRoot);

    /// The depth-first search used by RebindBones: `root` itself, then its children in order, recursively.
    static Transform* FindDepthFirst(Transform& root, std::string_view name);
    /// FindDepthFirst for every name at once, in one walk of the tree: one entry per name, null where a
    /// name matches no object.
    static std::vector<Transform*> FindAllDepthFirst(Transform& root, std::span<const std::string> names);

  protected:
    // Drawn while enabled on an active object.
    void OnEnable() override;
    void OnDisable() override;

  private:
    std::vector<Ref<GameObject>> bones_;
    Ref<GameObject> rootBone_;
};

}  // namespace pelmora
