// A loaded model: node hierarchy, meshes, skins and clips, shared read-only by all of its instances.
#pragma once

#include "platform/math/MathTypes.h"
#include "platform/model/AnimationClip.h"
#include "platform/model/ModelMesh.h"

#include <string>
#include <string_view>
#include <vector>

namespace pelmora {

/// One node of the hierarchy: a name (bones and markers are found by it), its bind placement, and the
/// mesh and skin it carries (-1 for none). Parents come before their children in Model::nodes().
struct ModelNode {
    std::string name;
    int parent = -1;
    std::vector<int> children;
    NodePose pose;
    int mesh = -1;
    int skin = -1;
};

/// The joints of a skinned mesh as node indices, with the inverse bind matrix of each.
struct ModelSkin {
    std::string name;
    std::vector<int> joints;
    std::vector<Matrix4x4> inverseBindMatrices;
    /// The node the skeleton hangs from, or -1 when the file names none.
    int skeleton = -1;
};

/// A sphere in the model's own space that holds every vertex in the bind pose.
struct ModelBounds {
    Vector3 center{0.0f};
    float radius = 0.0f;
};

/// Built by the loader, which checks every index in it; never changed afterwards.
class Model {
  public:
    Model(std::string name, std::vector<ModelNode> nodes, std::vector<ModelMesh> meshes,
          std::vector<ModelSkin> skins, std::vector<AnimationClip> clips);

    const std::string& name() const { return name_; }
    const std::vector<ModelNode>& nodes() const { return nodes_; }
    const std::vector<ModelMesh>& meshes() const { return meshes_; }
    const std::vector<ModelSkin>& skins() const { return skins_; }
    const std::vector<AnimationClip>& clips() const { return clips_; }
    /// Bind-pose bounds of all meshes (radius 0 for a model without vertices).
    const ModelBounds& bounds() const { return bounds_; }

    /// Index of the first node with the name, or -1.
    int FindNode(std::string_view name) const;
    /// The clip with the name, or null.
    const AnimationClip* FindClip(std::string_view name) const;
    /// Every node's bind placement, indexed like nodes(): the starting pose for AnimationClip::Sample.
    std::vector<NodePose> BindPose() const;

  private:
    std::string name_;
    std::vector<ModelNode> nodes_;
    std::vector<ModelMesh> meshes_;
    std::vector<ModelSkin> skins_;
    std::vector<AnimationClip> clips_;
    ModelBounds bounds_;
};

}  // namespace pelmora
