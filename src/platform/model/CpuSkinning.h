// Skinning on the CPU: joint matrices from bound bones, and the skinned position of a vertex.
#pragma once

#include "platform/math/MathTypes.h"
#include "platform/model/ModelMesh.h"

#include <cstddef>
#include <span>
#include <vector>

namespace pelmora {

class SkinnedMeshRenderer;

/// The reference the GPU path is checked against, and the answer to "where is this vertex now".
class CpuSkinning {
  public:
    /// One matrix per bone of the renderer, in the space of the renderer's own node: it takes a bind-pose
    /// vertex to where the bone carries it now. Missing bones (gaps) and a renderer without a skin give
    /// identity. Reuses out's storage.
    static void JointMatrices(const SkinnedMeshRenderer& renderer, std::vector<Matrix4x4>& out);
    /// The skinned position of a vertex in the mesh node's space; the bind position for a vertex without
    /// weights. Joints beyond `joints` count as identity.
    static Vector3 SkinPosition(const ModelSubmesh& submesh, std::size_t vertex,
                                std::span<const Matrix4x4> joints);
};

}  // namespace pelmora
