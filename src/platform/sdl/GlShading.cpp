// Per-vertex lighting shared by the mesh passes.
#include "platform/sdl/GlShading.h"

#include "platform/sdl/GlProgram.h"

#include "platform/sdl/GlApi.h"

namespace pelmora {
namespace {

// Lighting is computed per vertex: flat greybox colours need no more, and fragment work is what costs
// most under software rendering.
constexpr const char* kLighting = R"(
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uCamera;
// Inverse-transpose of a scale-rotate matrix without forming it: divide by the squared axis scales.
vec3 WorldNormal(mat4 model, vec3 normal) {
    vec3 scale2 = vec3(dot(model[0].xyz, model[0].xyz), dot(model[1].xyz, model[1].xyz),
                       dot(model[2].xyz, model[2].xyz));
    return normalize(mat3(model) * (normal / max(scale2, vec3(1e-8))));
}
vec3 Shade(vec3 albedo, vec3 rim, vec3 n, vec3 world) {
    float diffuse = max(dot(n, -uLightDirection), 0.0);
    // Sky-lit ambient: surfaces facing up are a little brighter, which keeps greybox shapes readable.
    vec3 ambient = uAmbient * (0.8 + 0.2 * n.y);
    float facing = 1.0 - max(dot(n, normalize(uCamera - world)), 0.0);
    return albedo * (ambient + uLightColor * diffuse) + rim * (facing * facing * facing);
}
)";

constexpr const char* kFragment = R"(
in vec4 vColor;
out vec4 outColor;
void main() { outColor = vColor; }
)";

}  // namespace

// GLSL wants the version line first, so the shared text leads and body must not carry a version
// line of its own.
std::string GlShading::VertexShader(const char* body) {
    return std::string(kLighting) + body;
}

const char* GlShading::FragmentShader() {
    return kFragment;
}

// A uniform the linker dropped as unused has location -1, which glUniform ignores, so Apply needs
// no checks.
void GlShading::Locate(const GlProgram& program) {
    uLightDirection_ = program.Uniform("uLightDirection");
    uLightColor_ = program.Uniform("uLightColor");
    uAmbient_ = program.Uniform("uAmbient");
    uCamera_ = program.Uniform("uCamera");
}

// glUniform writes to the program in use, so the caller must activate the located program first.
void GlShading::Apply(const GlLighting& lighting, const Vector3& cameraPosition) const {
    // Shade takes the dot product with the direction as a cosine, so the length must be 1: an
    // unnormalised (0, -2, 0) would double the diffuse light. The direction must not be zero,
    // since it has no unit vector. Colour alphas are not sent.
    const Vector3 direction = glm::normalize(lighting.direction);
    glUniform3f(uLightDirection_, direction.x, direction.y, direction.z);
    glUniform3f(uLightColor_, lighting.color.r, lighting.color.g, lighting.color.b);
    glUniform3f(uAmbient_, lighting.ambient.r, lighting.ambient.g, lighting.ambient.b);
    glUniform3f(uCamera_, cameraPosition.x, cameraPosition.y, cameraPosition.z);
}

}  // namespace pelmora
