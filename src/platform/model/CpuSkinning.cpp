// Skinning on the CPU: joint matrices from bound bones, and the skinned position of a vertex.
#include "platform/model/CpuSkinning.h"

#include "platform/animation/SkinnedMeshRenderer.h"
#include "platform/core/Transform.h"
#include "platform/model/Model.h"

namespace pelmora {

// Each matrix chains three steps, right to left: the inverse bind takes a vertex into the bone's
// space, localToWorld places it where the bone stands, and worldToLocal brings it into the
// renderer's node.
void CpuSkinning::JointMatrices(const SkinnedMeshRenderer& renderer, std::vector<Matrix4x4>& out) {
    out.assign(static_cast<size_t>(renderer.boneCount()), Matrix4x4(1.0f));
    if (!renderer.skin) return;
    const std::vector<Matrix4x4>& inverseBinds = renderer.skin->inverseBindMatrices;
    const Matrix4x4 meshFromWorld = renderer.transform().worldToLocalMatrix();
    for (size_t i = 0; i < out.size() && i < inverseBinds.size(); ++i) {
        if (const Transform* bone = renderer.bone(static_cast<int>(i))) {
            out[i] = meshFromWorld * bone->localToWorldMatrix() * inverseBinds[i];
        }
    }
}

Vector3 CpuSkinning::SkinPosition(const ModelSubmesh& submesh, std::size_t vertex,
                                  std::span<const Matrix4x4> joints) {
    const Vector3& bind = submesh.positions.at(vertex);
    if (vertex >= submesh.joints.size() || vertex >= submesh.weights.size()) return bind;
    const Vector4& weights = submesh.weights[vertex];
    // Without this test an all-zero vertex would collapse to the origin instead of keeping its
    // bind position.
    if (weights.x + weights.y + weights.z + weights.w <= 0.0f) return bind;
    Vector4 skinned(0.0f);
    for (int k = 0; k < 4; ++k) {
        const std::uint16_t joint = submesh.joints[vertex][static_cast<size_t>(k)];
        const Matrix4x4 matrix = joint < joints.size() ? joints[joint] : Matrix4x4(1.0f);
        skinned += weights[k] * (matrix * Vector4(bind, 1.0f));
    }
    // The sum is not divided by the total weight, so weights are expected to add up to 1, as
    // ReadSkinWeights leaves them.
    return Vector3(skinned);
}

}  // namespace pelmora
