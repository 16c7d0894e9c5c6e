// Binds the skinned mesh on its object to the bones of a skeleton found by name under a root.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

#include <string>
#include <vector>

namespace pelmora {

class Transform;

/// Lives on each skinned mesh of a separately loaded outfit, so the outfit moves with the girl's own
/// skeleton. boneNames is authored with the outfit; bones is rebuilt on every binding.
class BoneSetter : public Component {
  public:
    /// The object under which bones are searched (the girl's Hips once the outfit is bound).
    Ref<GameObject> skeletonRoot;
    /// The mesh's bone names in the mesh's own bone order.
    std::vector<std::string> boneNames;
    /// The bones found for boneNames, same order and length; null where a name found no bone.
    std::vector<Ref<GameObject>> bones;

    /// Binds under skeletonRoot; logs "Root object is not set!" and changes nothing when it is unset.
    void SetBones();
    /// Binds under `root` instead, leaving skeletonRoot as it is.
    void SetBones(Transform& root);
    /// Fills boneNames from the mesh's current bones; nothing without a skinned mesh.
    void GetBoneNames();

  protected:
    void Awake() override;
};

}  // namespace pelmora
