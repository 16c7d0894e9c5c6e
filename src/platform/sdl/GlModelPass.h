// Draws loaded meshes, static and skinned, with the joint matrices in a float texture the vertex shader
// reads; each shared mesh goes to the GPU once.
#pragma once

#include "platform/math/MathTypes.h"
#include "platform/sdl/GlProgram.h"
#include "platform/sdl/GlShading.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace pelmora {

class ModelDrawList;
struct ModelMesh;

class GlModelPass {
  public:
    GlModelPass() = default;
    ~GlModelPass();
    GlModelPass(const GlModelPass&) = delete;
    GlModelPass& operator=(const GlModelPass&) = delete;

    /// Builds the shader and the joint buffer; false with a reason.
    bool Init(std::string& error);
    /// Sends the frame's joint matrices, once for every camera that draws the list; first frees the
    /// buffers of meshes unloaded since the last frame.
    void Upload(const ModelDrawList& list);
    /// Draws the list's meshes on the layers in cullingMask; returns the number of draw calls.
    int Draw(const ModelDrawList& list, unsigned cullingMask, const Matrix4x4& viewProjection,
             const GlLighting& lighting, const Vector3& cameraPosition);
    /// Meshes drawn by the last Draw.
    int instanceCount() const { return instanceCount_; }

  private:
    struct Submesh {
        int firstIndex = 0;
        int indexCount = 0;
        Color color;
    };
    struct Buffers {
        /// Tells a live mesh from a new one that took a freed mesh's address.
        std::weak_ptr<const ModelMesh> owner;
        unsigned vao = 0, vertices = 0, indices = 0;
        std::vector<Submesh> submeshes;
    };
    const Buffers& BuffersFor(const std::shared_ptr<const ModelMesh>& mesh);
    void Release(Buffers& buffers);
    void ReleaseUnused();
    /// Gives the (bound) joint texture room for this many rows of matrices.
    void ResizeJoints(int rows);

    GlProgram program_;
    GlShading shading_;
    int uViewProjection_ = -1, uModel_ = -1, uJointBase_ = -1, uJointCount_ = -1, uColor_ = -1;
    unsigned jointTexture_ = 0;
    int jointRows_ = 0;  // rows of matrices the joint texture holds
    int maxJoints_ = 0;  // matrices the largest joint texture can address
    std::unordered_map<const ModelMesh*, Buffers> meshes_;
    int instanceCount_ = 0;
};

}  // namespace pelmora
