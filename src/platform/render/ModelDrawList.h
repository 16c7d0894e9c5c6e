// The loaded meshes one frame draws, with the joint matrices of the skinned ones, gathered without GL.
#pragma once

#include "platform/math/MathTypes.h"

#include <memory>
#include <vector>

namespace pelmora {

class Renderer;
struct ModelMesh;

/// One loaded mesh to draw. A vertex with weights goes to Σ weight × joints()[firstJoint + joint] ×
/// position; a vertex without weights, or on a static mesh (jointCount 0), to model × position.
struct ModelDraw {
    /// The renderer's own pointer (valid for the frame): the backend keeps its buffers per shared mesh.
    const std::shared_ptr<const ModelMesh>* mesh = nullptr;
    Matrix4x4 model{1.0f};
    int firstJoint = 0;
    int jointCount = 0;
    int layer = 0;
    /// Multiplies the mesh's own colours (white: as authored).
    Color tint = Color::White();
};

/// Gathered once per frame for every camera. Reuses its storage, so a scene that stops growing makes no
/// heap allocation here.
class ModelDrawList {
  public:
    /// Every registered model renderer that has a mesh, static ones first.
    void Collect(const Renderer& renderer);

    const std::vector<ModelDraw>& draws() const { return draws_; }
    /// World-space joint matrices, bone world × inverse bind. A gap (a joint whose bone is missing) keeps
    /// its bind pose: the renderer's own placement, as if the bone had never moved.
    const std::vector<Matrix4x4>& joints() const { return joints_; }

  private:
    std::vector<ModelDraw> draws_;
    std::vector<Matrix4x4> joints_;
};

}  // namespace pelmora
