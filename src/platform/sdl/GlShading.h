// The lighting every lit mesh pass shares: one directional light, a sky-lit ambient and a rim colour.
#pragma once

#include "platform/math/MathTypes.h"

#include <string>

namespace pelmora {

class GlProgram;

/// Lighting of one camera's pass.
struct GlLighting {
    Vector3 direction{0.3f, -1.0f, 0.5f};  // direction the light travels
    Color color = Color::White();
    Color ambient = Color{0.45f, 0.45f, 0.5f, 1.0f};
};

/// Shader text and uniforms of the shared lighting, so primitives and loaded models look alike.
class GlShading {
  public:
    /// A vertex shader: the version line, the lighting's uniforms and functions, then `body`. The body
    /// calls WorldNormal(model, normal) and Shade(albedo, rim, worldNormal, worldPosition).
    static std::string VertexShader(const char* body);
    /// The fragment shader of lit meshes: the colour the vertices computed.
    static const char* FragmentShader();

    /// Looks the lighting uniforms up in a program built from VertexShader().
    void Locate(const GlProgram& program);
    /// Sets them on the program in use.
    void Apply(const GlLighting& lighting, const Vector3& cameraPosition) const;

  private:
    int uLightDirection_ = -1, uLightColor_ = -1, uAmbient_ = -1, uCamera_ = -1;
};

}  // namespace pelmora
