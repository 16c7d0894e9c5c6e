// Draws primitive instances: one instanced draw per primitive for opaque surfaces, then the
// transparent ones farthest first.
#pragma once

#include "platform/math/MathTypes.h"
#include "platform/render/Mesh.h"
#include "platform/sdl/GlProgram.h"
#include "platform/sdl/GlShading.h"

#include <array>
#include <string>
#include <vector>

namespace pelmora {

class Material;

/// Per-instance data as the vertex shader reads it.
struct GlMeshInstance {
    Matrix4x4 model{1.0f};
    Color color;
    Color iridescence = Color::Black();
};

class GlMeshPass {
  public:
    GlMeshPass() = default;
    ~GlMeshPass();
    GlMeshPass(const GlMeshPass&) = delete;
    GlMeshPass& operator=(const GlMeshPass&) = delete;

    /// Builds the primitive geometry and the shader; false with a reason.
    bool Init(std::string& error);
    /// Starts collecting a camera's instances; pixelsPerUnit: screen pixels of one world unit at distance 1.
    void Begin(const Matrix4x4& viewProjection, const Vector3& cameraPosition, const Vector3& cameraForward,
               float pixelsPerUnit);
    /// Adds one primitive placed by model with the material (null: white, opaque).
    void Add(PrimitiveType primitive, const Matrix4x4& model, const Material* material);
    /// Draws the opaque instances added since Begin (front to back); returns the number of draw calls.
    int DrawOpaque(const GlLighting& lighting);
    /// Then the transparent ones, farthest first, blended over what is drawn; returns the draw calls.
    int DrawTransparent();
    int instanceCount() const { return instanceCount_; }

  private:
    struct Range {
        int firstIndex = 0;
        int indexCount = 0;
    };
    struct Transparent {
        float distance = 0.0f;
        int shape = 0;
        GlMeshInstance instance;
    };
    void BuildGeometry();
    void BindInstances(size_t firstInstance) const;
    void DrawRange(int shape, size_t firstInstance, int count, int& calls) const;

    // Each primitive has a near and a far mesh: shape = primitive * 2 + level.
    static constexpr int kShapes = kPrimitiveTypeCount * 2;
    static constexpr float kFarPixels = 40.0f;  // below this projected size the far mesh is used

    unsigned vao_ = 0;
    unsigned vertexBuffer_ = 0;
    unsigned indexBuffer_ = 0;
    unsigned instanceBuffer_ = 0;
    GlProgram program_;
    GlShading shading_;
    int uViewProjection_ = -1;
    std::array<Range, kShapes> ranges_{};
    std::array<std::vector<GlMeshInstance>, kShapes> opaque_;
    std::vector<Transparent> transparent_;
    std::vector<GlMeshInstance> upload_;
    Matrix4x4 viewProjection_{1.0f};
    Vector3 cameraPosition_{0.0f};
    Vector3 cameraForward_{0, 0, 1};
    float pixelsPerUnit_ = 1.0f;
    size_t opaqueCount_ = 0;
    int instanceCount_ = 0;
};

}  // namespace pelmora
