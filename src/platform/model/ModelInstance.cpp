// Instancing a loaded model as objects, and posing them from its clips.
#include "platform/model/ModelInstance.h"

#include "platform/animation/SkinnedMeshRenderer.h"
#include "platform/core/GameObject.h"
#include "platform/model/ModelMeshRenderer.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace pelmora {
namespace {

// Four floats compared at once, lane by lane as == does (negative zero equals zero, NaN never matches):
// a held node, the common case, costs one comparison per vector instead of a branch per float.
using Lanes = float __attribute__((vector_size(16)));
using LaneMask = std::int32_t __attribute__((vector_size(16)));

bool Any(LaneMask unequal) {
    std::uint64_t halves[2];
    std::memcpy(halves, &unequal, sizeof(halves));
    return (halves[0] | halves[1]) != 0;
}

Lanes Of(const Quaternion& rotation) {
    static_assert(sizeof(Quaternion) == sizeof(Lanes));
    Lanes lanes;
    std::memcpy(&lanes, &rotation, sizeof(lanes));
    return lanes;
}

Lanes Of(const Vector3& v) {
    return Lanes{v.x, v.y, v.z, v.z};
}

// Only what changed is written, so a node held still keeps its world placement cached. Poses hold unit
// rotations (clips and bind placements give them so), stored as they are: a held node compares equal.
void Place(Transform& transform, const NodePose& pose) {
    if (Any((Of(transform.localRotation()) != Of(pose.rotation)) |
            (Of(transform.localPosition()) != Of(pose.position)) |
            (Of(transform.localScale()) != Of(pose.scale)))) {
        transform.SetLocalPose(pose.position, pose.rotation, pose.scale);
    }
}

// For a node whose clips turn it only: its position and scale stay where the last full posing put them.
void PlaceRotation(Transform& transform, const NodePose& pose) {
    if (Any(Of(transform.localRotation()) != Of(pose.rotation))) {
        transform.SetLocalPoseRotation(pose.rotation);
    }
}

// Expects a node whose mesh and skin are both set, and an objects list that already covers the
// whole model, since a joint index may point to a node later than this one.
void BindSkin(GameObject& object, const std::shared_ptr<const Model>& model, const ModelNode& node,
              const std::vector<GameObject*>& objects) {
    auto& renderer = object.AddComponent<SkinnedMeshRenderer>();
    const ModelMesh& mesh = model->meshes()[static_cast<size_t>(node.mesh)];
    const ModelSkin& skin = model->skins()[static_cast<size_t>(node.skin)];
    // Aliasing pointers: the renderer keeps the whole model alive through its own mesh and skin.
    renderer.sharedMesh = std::shared_ptr<const ModelMesh>(model, &mesh);
    renderer.skin = std::shared_ptr<const ModelSkin>(model, &skin);
    renderer.mesh = mesh.name;
    std::vector<Transform*> bones;
    bones.reserve(skin.joints.size());
    // Bones keep the order of skin.joints, because the submeshes store joint numbers as positions
    // in that list, not as node indices.
    for (int joint : skin.joints) bones.push_back(&objects[static_cast<size_t>(joint)]->transform());
    renderer.SetBones(bones);
    // A negative skeleton means the skin names no root, and its first joint stands in: skeleton -1
    // with joints 4, 5 and 6 gives node 4. The joint list must not be empty then.
    const int root = skin.skeleton >= 0 ? skin.skeleton : skin.joints.front();
    renderer.SetRootBone(&objects[static_cast<size_t>(root)]->transform());
}

void AttachMesh(GameObject& object, const std::shared_ptr<const Model>& model, const ModelNode& node,
                const std::vector<GameObject*>& objects) {
    // Without a mesh, a skin alone adds nothing, and the object stays a plain transform in the
    // hierarchy.
    if (node.mesh < 0) return;
    if (node.skin >= 0) {
        BindSkin(object, model, node, objects);
        return;
    }
    object.AddComponent<ModelMeshRenderer>(
        std::shared_ptr<const ModelMesh>(model, &model->meshes()[static_cast<size_t>(node.mesh)]));
}

}  // namespace

ModelInstance& ModelInstance::Instantiate(const std::shared_ptr<const Model>& model, Transform* parent) {
    GameObject& root = GameObject::Create(model->name(), parent);
    std::vector<GameObject*> objects;
    objects.reserve(model->nodes().size());
    // Parents come first in the model, so each node's parent object already exists.
    for (const ModelNode& node : model->nodes()) {
        Transform* above =
            node.parent < 0 ? &root.transform() : &objects[static_cast<size_t>(node.parent)]->transform();
        GameObject& object = GameObject::Create(node.name, above);
        Place(object.transform(), node.pose);
        objects.push_back(&object);
    }
    // A second pass, because a skinned node may use joints that come later in the list and had no
    // object yet during the first.
    for (size_t i = 0; i < objects.size(); ++i) AttachMesh(*objects[i], model, model->nodes()[i], objects);
    return root.AddComponent<ModelInstance>(model,
                                            std::vector<Ref<GameObject>>(objects.begin(), objects.end()));
}

ModelInstance::ModelInstance(std::shared_ptr<const Model> model, std::vector<Ref<GameObject>> nodes)
    : model_(std::move(model)) {
    nodes_.reserve(nodes.size());
    for (Ref<GameObject>& object : nodes) {
        GameObject* live = object.Get();
        nodes_.push_back({std::move(object), live ? &live->transform() : nullptr});
    }
}

Transform* ModelInstance::Live(size_t index) const {
    const NodeSlot& slot = nodes_[index];
    return slot.object ? slot.transform : nullptr;
}

Transform* ModelInstance::node(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= nodes_.size()) return nullptr;
    return Live(static_cast<size_t>(index));
}

Transform* ModelInstance::FindNode(std::string_view name) const {
    return node(model_->FindNode(name));
}

void ModelInstance::SampleClip(const AnimationClip& clip, float time) {
    pose_.resize(model_->nodes().size());
    // The scratch pose is reset on each call, since nodes the clip does not animate would
    // otherwise keep values from the clip sampled before.
    for (size_t i = 0; i < pose_.size(); ++i) pose_[i] = model_->nodes()[i].pose;
    clip.Sample(time, pose_);
    ApplyPose(pose_);
}

void ModelInstance::ApplyPose(std::span<const NodePose> pose) {
    const size_t count = std::min(pose.size(), nodes_.size());
    for (size_t i = 0; i < count; ++i) {
        if (Transform* transform = Live(i)) Place(*transform, pose[i]);
    }
}

void ModelInstance::ApplyPose(std::span<const NodePose> pose, std::span<const PosedNode> nodes) {
    const size_t count = std::min(pose.size(), nodes_.size());
    for (const PosedNode& posed : nodes) {
        const auto i = static_cast<size_t>(posed.node);  // a negative index wraps past count
        if (i >= count) continue;
        Transform* transform = Live(i);
        if (!transform) continue;
        if (posed.rotationOnly) {
            PlaceRotation(*transform, pose[i]);
        } else {
            Place(*transform, pose[i]);
        }
    }
}

}  // namespace pelmora
