// One placed copy of a loaded model: an object per node, sharing the model's meshes, skins and clips.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/model/Model.h"

#include <memory>
#include <span>
#include <string_view>
#include <vector>

namespace pelmora {

class GameObject;
class Transform;

/// Sits on the instance's root object, named after the model; the file's root nodes are its children.
class ModelInstance : public Component {
  public:
    /// Builds an instance under `parent` (null: at the scene root) in the current engine: one object per
    /// node with the node's name and bind placement, a ModelMeshRenderer on static mesh nodes and a
    /// SkinnedMeshRenderer bound to this instance's joints on skinned ones.
    static ModelInstance& Instantiate(const std::shared_ptr<const Model>& model, Transform* parent = nullptr);

    ModelInstance(std::shared_ptr<const Model> model, std::vector<Ref<GameObject>> nodes);

    const Model& model() const { return *model_; }
    const std::shared_ptr<const Model>& sharedModel() const { return model_; }
    /// The object of node i (indexed like Model::nodes()); null when out of range or removed.
    Transform* node(int index) const;
    /// The first node object with the name, or null.
    Transform* FindNode(std::string_view name) const;
    /// Places every node from the clip at `time` seconds; nodes it does not animate take their bind
    /// placement. Allocates only on the first call.
    void SampleClip(const AnimationClip& clip, float time);
    /// Sets the local placement of the first pose.size() nodes. Rotations must be of unit length, as
    /// clips and bind placements give them; they are stored as given.
    void ApplyPose(std::span<const NodePose> pose);
    /// One node a partial posing places: rotationOnly writes its rotation alone, leaving its position
    /// and scale as they are.
    struct PosedNode {
        int node = 0;
        bool rotationOnly = false;
    };
    /// The same for the listed nodes only (indices into pose; those beyond it or the nodes are skipped).
    void ApplyPose(std::span<const NodePose> pose, std::span<const PosedNode> nodes);

  private:
    // A node's handle, which sees it removed, and its placement, read only while the handle is live.
    struct NodeSlot {
        Ref<GameObject> object;
        Transform* transform = nullptr;
    };
    Transform* Live(size_t index) const;

    std::shared_ptr<const Model> model_;
    std::vector<NodeSlot> nodes_;
    std::vector<NodePose> pose_;
};

}  // namespace pelmora
