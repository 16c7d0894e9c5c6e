// Lookups by name in a loaded model.
#include "platform/model/Model.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <limits>

namespace pelmora {
namespace {

// Measures a model once, while it is being constructed, and afterwards answers name lookups by
// scanning its lists in order. The constructor walks the nodes front to back, composes each node's
// matrix with its parent's and grows a box over the placed vertices; that box becomes the bounding
// sphere. A name that is not found comes back as -1 or null.
Matrix4x4 LocalMatrix(const NodePose& pose) {
    return glm::scale(glm::translate(Matrix4x4(1.0f), pose.position) * glm::mat4_cast(pose.rotation),
                      pose.scale);
}

// Skinned vertices are stored in the bind pose already; a static mesh sits where its node places it.
ModelBounds MeasureBounds(const std::vector<ModelNode>& nodes, const std::vector<ModelMesh>& meshes) {
    std::vector<Matrix4x4> placed(nodes.size(), Matrix4x4(1.0f));
    Vector3 low(std::numeric_limits<float>::max());
    Vector3 high(std::numeric_limits<float>::lowest());
    for (size_t i = 0; i < nodes.size(); ++i) {
        const ModelNode& node = nodes[i];
        const Matrix4x4 local = LocalMatrix(node.pose);
        // A parent's matrix is ready only when its index is lower than the node's own; with any
        // other parent value the node is placed as a root.
        const bool above = node.parent >= 0 && static_cast<size_t>(node.parent) < i;
        placed[i] = above ? placed[static_cast<size_t>(node.parent)] * local : local;
        if (node.mesh < 0) continue;
        const Matrix4x4 toModel = node.skin >= 0 ? Matrix4x4(1.0f) : placed[i];
        for (const ModelSubmesh& submesh : meshes[static_cast<size_t>(node.mesh)].submeshes) {
            for (const Vector3& p : submesh.positions) {
                const Vector3 q(toModel * Vector4(p, 1.0f));
                low = glm::min(low, q);
                high = glm::max(high, q);
            }
        }
    }
    // Without a single vertex the box keeps its inverted start values, so low.x is above high.x
    // and the default bounds are returned.
    if (low.x > high.x) return {};
    // The radius is half the box's diagonal: corners (0,0,0) and (2,4,4) give center (1,2,2) and
    // radius 3.
    return {(low + high) * 0.5f, glm::length(high - low) * 0.5f};
}

}  // namespace

// bounds_ is measured from nodes_ and meshes_ after the move, so it must stay declared after both.
Model::Model(std::string name, std::vector<ModelNode> nodes, std::vector<ModelMesh> meshes,
             std::vector<ModelSkin> skins, std::vector<AnimationClip> clips)
    : name_(std::move(name)),
      nodes_(std::move(nodes)),
      meshes_(std::move(meshes)),
      skins_(std::move(skins)),
      clips_(std::move(clips)),
      bounds_(MeasureBounds(nodes_, meshes_)) {}

int Model::FindNode(std::string_view name) const {
    auto it = std::find_if(nodes_.begin(), nodes_.end(), [&](const ModelNode& n) { return n.name == name; });
    return it == nodes_.end() ? -1 : static_cast<int>(it - nodes_.begin());
}

const AnimationClip* Model::FindClip(std::string_view name) const {
    auto it =
        std::find_if(clips_.begin(), clips_.end(), [&](const AnimationClip& c) { return c.name() == name; });
    return it == clips_.end() ? nullptr : &*it;
}

std::vector<NodePose> Model::BindPose() const {
    std::vector<NodePose> pose;
    pose.reserve(nodes_.size());
    for (const ModelNode& node : nodes_) pose.push_back(node.pose);
    return pose;
}

}  // namespace pelmora
