// Lookups by name in a loaded model.
#include "platform/model/Model.h"

#include <algorithm>

namespace pelmora {

Model::Model(std::string name, std::vector<ModelNode> nodes, std::vector<ModelMesh> meshes,
             std::vector<ModelSkin> skins, std::vector<AnimationClip> clips)
    : name_(std::move(name)),
      nodes_(std::move(nodes)),
      meshes_(std::move(meshes)),
      skins_(std::move(skins)),
      clips_(std::move(clips)) {}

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
