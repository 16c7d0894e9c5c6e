// Draws primitive instances: one instanced draw per primitive for opaque surfaces, then the
// transparent ones farthest first.
#pragma once

#include "platform/MathTypes.h"
#include "platform/render/Mesh.h"
#include "platform/sdl/GlProgram.h"

#include <array>
#include <string>
#include <vector>

namespace pelmora {

class Material;

/// Lighting of one camera's pass.
struct GlLighting {
    Vector3 direction{0.3f, -1.0f, 0.5f};  // direction the light travels
    Color color = Color::White();
    Color ambient = Color{0.45f, 0.45f, 0.5f, 1.0f};
};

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
    /// Starts collecting a camera's instances.
    void Begin(const Matrix4x4& viewProjection, const Vector3& cameraPosition, const Vector3& cameraForward);
    /// Adds one primitive placed by model with the material (null: white, opaque).
    void Add(PrimitiveType primitive, const Matrix4x4& model, const Material* material);
    /// Draws what was added; returns the number of draw calls.
    int Draw(const GlLighting& lighting);
    int instanceCount() const { return instanceCount_; }

private:
    struct Range {
        int firstIndex = 0;
        int indexCount = 0;
        int baseVertex = 0;
    };
    struct Transparent {
        float distance = 0.0f;
        PrimitiveType primitive = PrimitiveType::Box;
        GlMeshInstance instance;
    };
    void BuildGeometry();
    void BindInstances(size_t firstInstance) const;
    void DrawRange(PrimitiveType primitive, size_t firstInstance, int count, int& calls) const;

    unsigned vao_ = 0;
    unsigned vertexBuffer_ = 0;
    unsigned indexBuffer_ = 0;
    unsigned instanceBuffer_ = 0;
    GlProgram program_;
    int uViewProjection_ = -1, uLightDirection_ = -1, uLightColor_ = -1, uAmbient_ = -1, uCamera_ = -1;
    std::array<Range, kPrimitiveTypeCount> ranges_{};
    std::array<std::vector<GlMeshInstance>, kPrimitiveTypeCount> opaque_;
    std::vector<Transparent> transparent_;
    std::vector<GlMeshInstance> upload_;
    Matrix4x4 viewProjection_{1.0f};
    Vector3 cameraPosition_{0.0f};
    Vector3 cameraForward_{0, 0, 1};
    int instanceCount_ = 0;
};

}  // namespace pelmora
