// OpenGL frame: cameras in order, sky, instanced meshes, world quads (text, particles), interface.
#include "platform/sdl/GlRenderBackend.h"

#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ModelDrawList.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderTexture.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextMesh.h"
#include "platform/sdl/GlFontAtlas.h"
#include "platform/sdl/GlMeshPass.h"
#include "platform/sdl/GlModelPass.h"
#include "platform/sdl/GlPictureCache.h"
#include "platform/sdl/GlProgram.h"
#include "platform/sdl/GlQuadBatch.h"
#include "platform/sdl/GlTextMeshQuads.h"
#include "platform/sdl/GlUiPainter.h"
#include "platform/ui/UiDrawList.h"

#include "platform/sdl/GlApi.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <utility>
#include <vector>

namespace pelmora {
namespace {

// The sky is a strip of rows across the screen coloured per vertex: the gradient changes slowly, and
// per-pixel sky shading would cost a full screen of fragment work under software GL.
constexpr int kSkyRows = 24;
constexpr const char* kSkyVertex = R"(
uniform mat3 uCameraRotation;
uniform vec2 uTanHalf;
uniform vec3 uTop;
uniform vec3 uBottom;
uniform int uRows;
out vec3 vColor;
void main() {
    vec2 ndc = vec2((gl_VertexID % 2) * 2 - 1, float(gl_VertexID / 2) / float(uRows) * 2.0 - 1.0);
    vec3 direction = normalize(uCameraRotation * vec3(ndc * uTanHalf, 1.0));
    vColor = mix(uBottom, uTop, sqrt(clamp(direction.y, 0.0, 1.0)));
    gl_Position = vec4(ndc, 1.0, 1.0);
}
)";

constexpr const char* kSkyFragment = R"(
in vec3 vColor;
out vec4 outColor;
void main() { outColor = vec4(vColor, 1.0); }
)";

// Colour and depth attachments of one render texture.
struct Target {
    // A framebuffer of 0 marks a target whose GL objects do not exist yet; TargetFor tests it.
    GLuint framebuffer = 0, color = 0, depth = 0;
    int width = 0, height = 0;
};

}  // namespace

struct GlRenderBackend::State {
    GlMeshPass meshes;
    GlModelPass models;
    ModelDrawList modelDraws;
    GlQuadBatch world;
    GlUiPainter ui;
    GlFontAtlas atlas;
    GlPictureCache pictures;
    GlTextMeshQuads texts;
    GlProgram sky;
    int uSkyRotation = -1, uSkyTanHalf = -1, uSkyTop = -1, uSkyBottom = -1, uSkyRows = -1;
    GLuint emptyVao = 0;
    std::unordered_map<int, Target> targets;
    std::vector<Camera*> order;
    RenderStats stats;
    // Counts of the frame in progress. Render copies them to stats at its end, so stats() does not
    // report a half-counted frame.
    RenderStats building;

    // Needs the GL context still current. GL ignores the name 0, so a State whose Init stopped
    // before creating emptyVao can be destroyed too.
    ~State() {
        for (auto& [id, t] : targets) {
            glDeleteFramebuffers(1, &t.framebuffer);
            glDeleteTextures(1, &t.color);
            glDeleteRenderbuffers(1, &t.depth);
        }
        glDeleteVertexArrays(1, &emptyVao);
    }

    Target& TargetFor(const RenderTexture& texture);
    void RenderCamera(Renderer& renderer, Camera& camera);
    void Clear(Renderer& renderer, Camera& camera);
    void DrawSky(const Material& material, Camera& camera);
    void CollectMeshes(Renderer& renderer, const Camera& camera);
    void DrawWorldQuads(Renderer& renderer, Camera& camera, const Matrix4x4& viewProjection);
    void AddText(const TextMesh& text, const Camera& camera);
    void AddParticles(ParticleSystem& particles, const Vector3& right, const Vector3& up);
    GlLighting Lighting(Renderer& renderer, const Camera& camera) const;
};

GlRenderBackend::GlRenderBackend() : state_(std::make_unique<State>()) {}
// Defined here because unique_ptr can delete State only where the type is complete.
GlRenderBackend::~GlRenderBackend() = default;

// Stops at the first step that fails. The GL modes set at the end stay in force for all frames:
// the drawing code below only switches culling, blending and depth testing on and off and relies
// on them.
bool GlRenderBackend::Init(const std::filesystem::path& fontFolder, std::string& error) {
    State& s = *state_;
    if (!s.meshes.Init(error) || !s.models.Init(error) || !s.world.Init(error) || !s.ui.Init(error))
        return false;
    if (!s.sky.Build(kSkyVertex, kSkyFragment, error)) return false;
    if (!s.atlas.Init(fontFolder, error)) return false;
    // Uniform locations exist only once the program is linked, so these lookups must follow Build.
    s.uSkyRotation = s.sky.Uniform("uCameraRotation");
    s.uSkyTanHalf = s.sky.Uniform("uTanHalf");
    s.uSkyTop = s.sky.Uniform("uTop");
    s.uSkyBottom = s.sky.Uniform("uBottom");
    s.uSkyRows = s.sky.Uniform("uRows");
    glGenVertexArrays(1, &s.emptyVao);
    // Outward-wound triangles appear clockwise through the left-handed projection.
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    // Alpha has its own source factor so that it accumulates as coverage: 0.5 drawn over 0.5 gives
    // 0.5 + 0.5 * 0.5 = 0.75, where GL_SRC_ALPHA would give 0.5.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // The sky lies exactly at the far plane; GL_LESS would reject it against a buffer cleared to
    // that depth.
    glDepthFunc(GL_LEQUAL);
    return true;
}

RenderStats GlRenderBackend::stats() const {
    return state_->stats;
}

void GlRenderBackend::Render(Renderer& renderer) {
    State& s = *state_;
    s.building = RenderStats{};
    s.order.assign(renderer.cameras().begin(), renderer.cameras().end());
    // Render targets first (the interface may show them), then the screen, each by depth. An insertion
    // sort: stable like std::stable_sort, but without its scratch buffer every frame; cameras are few.
    const auto before = [](const Camera* a, const Camera* b) {
        // Having a target outranks depth: a texture camera of depth 5 still comes before a screen
        // camera of depth -1.
        if ((a->targetTexture != nullptr) != (b->targetTexture != nullptr))
            return a->targetTexture != nullptr;
        return a->depth < b->depth;
    };
    // Everything before it is already sorted. upper_bound finds the first camera that must follow
    // *it, and rotate moves *it in front of that one: depths 0, 2, 1 become 0, 1, 2. Equal depths
    // keep the renderer's order, because upper_bound stops after them.
    for (auto it = s.order.begin(); it != s.order.end(); ++it) {
        std::rotate(std::upper_bound(s.order.begin(), it, *it, before), it, it + 1);
    }
    const int width = renderer.engine().config().screenWidth;
    const int height = renderer.engine().config().screenHeight;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    // glClear obeys the scissor box, so a test left enabled would keep part of the screen from
    // being cleared.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 1);
    // Cleared even when no camera clears the screen, so cameras that clear depth only, or nothing,
    // draw over black and not over old contents.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Bones are posed once per frame, so every camera shares one set of joint matrices.
    s.modelDraws.Collect(renderer);
    // Must follow Collect and precede the cameras, since each RenderCamera draws models from this
    // one list.
    s.models.Upload(s.modelDraws);
    for (Camera* camera : s.order) s.RenderCamera(renderer, *camera);

    // The last camera may have left a render texture bound, with its viewport; the interface
    // belongs on the screen.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    // Without the module or a source the frame simply has no interface.
    if (UiDrawHub* hub = renderer.engine().FindModule<UiDrawHub>(); hub && hub->source) {
        const UiDrawList& list = hub->source->CollectDrawList(width, height);
        s.building.uiItems = static_cast<int>(list.items.size());
        s.building.drawCalls +=
            s.ui.Paint(list, width, height, s.atlas, s.pictures, [&s](int id) -> unsigned {
                // Gives the interface the colour texture of a render target, or 0 when no camera
                // has drawn to that id yet.
                auto it = s.targets.find(id);
                return it == s.targets.end() ? 0u : it->second.color;
            });
    }
    s.stats = s.building;
}

// Creates the target on first use; later calls return the same one. Creation changes the
// framebuffer, renderbuffer and 2D texture bindings, so callers bind what they need afterwards.
// The reference stays valid when other targets are added, as unordered_map does not move its
// elements.
Target& GlRenderBackend::State::TargetFor(const RenderTexture& texture) {
    Target& t = targets[texture.id()];
    if (t.framebuffer) return t;
    t.width = texture.width();
    t.height = texture.height();
    glGenTextures(1, &t.color);
    glBindTexture(GL_TEXTURE_2D, t.color);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width, t.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The default minifying filter reads mipmaps. This texture has only level 0 and would be
    // incomplete without this setting.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glGenRenderbuffers(1, &t.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, t.width, t.height);
    glGenFramebuffers(1, &t.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, t.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depth);
    return t;
}

void GlRenderBackend::State::RenderCamera(Renderer& renderer, Camera& camera) {
    if (camera.targetTexture) {
        const Target& t = TargetFor(*camera.targetTexture);
        glBindFramebuffer(GL_FRAMEBUFFER, t.framebuffer);
        glViewport(0, 0, t.width, t.height);
    } else {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, camera.pixelWidth(), camera.pixelHeight());
    }
    Clear(renderer, camera);
    const Matrix4x4 viewProjection = camera.projectionMatrix() * camera.worldToCameraMatrix();
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    const float pixelsPerUnit = camera.orthographic
                                    ? 0.0f
                                    : static_cast<float>(camera.pixelHeight()) /
                                          (2.0f * std::tan(glm::radians(camera.fieldOfView) * 0.5f));
    meshes.Begin(viewProjection, camera.transform().position(), camera.transform().forward(),
                 camera.orthographic ? 1e6f : pixelsPerUnit);
    CollectMeshes(renderer, camera);
    building.meshInstances += meshes.instanceCount();
    const GlLighting lighting = Lighting(renderer, camera);
    building.drawCalls += meshes.DrawOpaque(lighting);
    building.drawCalls +=
        models.Draw(modelDraws, camera.cullingMask, viewProjection, lighting, camera.transform().position());
    building.meshInstances += models.instanceCount();
    // The sky goes after the opaque meshes at the far plane, so only the pixels they left are shaded.
    if (camera.clearFlags == CameraClearFlags::Skybox && renderer.skybox) DrawSky(*renderer.skybox, camera);
    glEnable(GL_CULL_FACE);
    building.drawCalls += meshes.DrawTransparent();
    glDisable(GL_CULL_FACE);
    DrawWorldQuads(renderer, camera, viewProjection);
}

// Works on the bound framebuffer. A Skybox camera without a sky material falls through to the
// solid colour, so its colour buffer is still filled.
void GlRenderBackend::State::Clear(Renderer& renderer, Camera& camera) {
    const Color bg = camera.backgroundColor;
    switch (camera.clearFlags) {
        case CameraClearFlags::Skybox:
            if (renderer.skybox) {
                glClear(GL_DEPTH_BUFFER_BIT);  // the sky is drawn behind the opaque meshes, see RenderCamera
                return;
            }
            [[fallthrough]];
        case CameraClearFlags::SolidColor:
            glClearColor(bg.r, bg.g, bg.b, bg.a);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            return;
        // Keeps the colours of earlier cameras while letting this one draw over them regardless of
        // their depth.
        case CameraClearFlags::Depth:
            glClear(GL_DEPTH_BUFFER_BIT);
            return;
        case CameraClearFlags::Nothing:
            return;
    }
}

void GlRenderBackend::State::DrawSky(const Material& material, Camera& camera) {
    // One of the two colours is enough to make a gradient. With neither, both ends take the
    // material's main colour and the sky is flat.
    const bool gradient = material.HasColor(Material::kTopColor) || material.HasColor(Material::kBottomColor);
    const Color top = gradient ? material.GetColor(Material::kTopColor) : material.color();
    const Color bottom = gradient ? material.GetColor(Material::kBottomColor) : material.color();
    // An orthographic view has parallel rays and no angle of its own, so the sky is drawn as if
    // seen through a 60 degree lens.
    const float fov = camera.orthographic ? 60.0f : camera.fieldOfView;
    const float tanHalf = std::tan(glm::radians(fov) * 0.5f);
    // Only the rotation is used, so moving the camera does not shift the sky.
    const glm::mat3 rotation = glm::mat3_cast(camera.transform().rotation());
    sky.Use();
    glUniformMatrix3fv(uSkyRotation, 1, GL_FALSE, &rotation[0][0]);
    glUniform2f(uSkyTanHalf, tanHalf * camera.aspect(), tanHalf);
    glUniform3f(uSkyTop, top.r, top.g, top.b);
    glUniform3f(uSkyBottom, bottom.r, bottom.g, bottom.b);
    glUniform1i(uSkyRows, kSkyRows);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    // The strip winds counter-clockwise on screen, which is the back side under GL_CW, so culling
    // would remove the whole sky.
    glDisable(GL_CULL_FACE);
    glBindVertexArray(emptyVao);
    // 24 rows have 25 edges with two vertices each: 50 vertices, 48 triangles.
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 2 * (kSkyRows + 1));
    // glClear honours the depth mask too, so leaving it off would stop the next camera's depth
    // clear.
    glDepthMask(GL_TRUE);
    ++building.drawCalls;
}

void GlRenderBackend::State::CollectMeshes(Renderer& renderer, const Camera& camera) {
    for (MeshRenderer* r : renderer.meshRenderers()) {
        // The layer is a bit number in the camera's mask, so it has to lie in 0 to 31.
        if (!r->mesh || !(camera.cullingMask & (1u << r->gameObject().layer()))) continue;
        const Matrix4x4& world = r->transform().localToWorldMatrix();
        const auto& materials = r->sharedMaterials();
        for (const MeshPart& part : r->mesh->parts()) {
            const Material* material = nullptr;
            // A submesh outside the list is clamped to it: with two materials, submesh 5 uses
            // index 1 and submesh -1 uses index 0. An empty list passes a null material on.
            if (!materials.empty()) {
                material =
                    materials[std::min(static_cast<size_t>(std::max(part.submesh, 0)), materials.size() - 1)]
                        .get();
            }
            // The part's own matrix applies first, placing it inside the object, then the object's
            // world matrix.
            meshes.Add(part.primitive, world * part.local, material);
        }
    }
}

// Takes the first light whose mask shares a layer with the camera and ignores the rest. If none
// matches, the default direction and colour of GlLighting stay; the ambient always comes from the
// renderer.
GlLighting GlRenderBackend::State::Lighting(Renderer& renderer, const Camera& camera) const {
    GlLighting lighting;
    lighting.ambient = renderer.ambientLight;
    for (const Light* candidate : renderer.lights()) {
        if (!(candidate->cullingMask & camera.cullingMask)) continue;
        const Light& light = *candidate;
        lighting.direction = light.direction();
        lighting.color = {light.color.r * light.intensity, light.color.g * light.intensity,
                          light.color.b * light.intensity, 1.0f};
        break;
    }
    return lighting;
}

void GlRenderBackend::State::AddText(const TextMesh& text, const Camera& camera) {
    for (const GlWorldQuad& q : texts.Build(atlas, text, camera)) {
        world.AddQuad(q.corners[0], q.corners[1], q.corners[2], q.corners[3], q.uv0, q.uv1, q.color);
    }
    building.textGlyphs += texts.glyphCount();
}

// Builds each quad from the camera's right and up axes, so particles face the camera.
void GlRenderBackend::State::AddParticles(ParticleSystem& system, const Vector3& right, const Vector3& up) {
    for (const Particle& p : system.particles()) {
        const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
        // Half the edge length, as the corners lie that far from the centre: sizes 1 to 3 at t =
        // 0.5 give an edge of 2 and a half of 1.
        const float half = 0.5f * (system.startSize + (system.endSize - system.startSize) * t);
        const Color color = Color::LerpUnclamped(system.startColor, system.endColor, t);
        const Vector3 r = right * half, u = up * half;
        world.AddQuad(p.position - r + u, p.position + r + u, p.position + r - u, p.position - r - u,
                      atlas.dotUv0(), atlas.dotUv1(), color);
    }
}

void GlRenderBackend::State::DrawWorldQuads(Renderer& renderer, Camera& camera,
                                            const Matrix4x4& viewProjection) {
    world.Clear();
    const unsigned mask = camera.cullingMask;
    const auto visible = [mask](const Component& c) { return (mask & (1u << c.gameObject().layer())) != 0; };
    for (TextMesh* text : renderer.textMeshes()) {
        if (!text->overlay && visible(*text)) AddText(*text, camera);
    }
    const Vector3 right = camera.transform().right(), up = camera.transform().up();
    for (ParticleSystem* particles : renderer.particleSystems()) {
        if (visible(*particles)) AddParticles(*particles, right, up);
    }
    // Overlay texts go last, so nothing in the world is drawn over them.
    const int depthTested = world.quadCount();
    for (TextMesh* text : renderer.textMeshes()) {
        if (text->overlay && visible(*text)) AddText(*text, camera);
    }
    if (world.quadCount() == 0) return;
    atlas.Bind();
    world.Upload(viewProjection);
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    const int all = world.quadCount();
    const std::pair<int, int> passes[2] = {{0, depthTested}, {depthTested, all}};
    for (const auto& [first, end] : passes) {
        if (end <= first) continue;
        if (first == depthTested)
            glDisable(GL_DEPTH_TEST);
        else
            glEnable(GL_DEPTH_TEST);
        world.DrawRange(first, end - first, true);
        ++building.drawCalls;
    }
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
}

}  // namespace pelmora
