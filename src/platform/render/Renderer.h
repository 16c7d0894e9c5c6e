// The rendering module: what is drawable in the scene, render settings, and the backend that draws it.
#pragma once

#include "platform/core/EngineModule.h"
#include "platform/math/MathTypes.h"
#include "platform/render/RenderBackend.h"

#include <memory>
#include <string_view>
#include <vector>

namespace pelmora {

class Camera;
class Engine;
class Light;
class Material;
class MeshRenderer;
class ModelMeshRenderer;
class ParticleSystem;
class RenderTexture;
class SkinnedMeshRenderer;
class TextMesh;

/// Components register themselves while enabled on an active object, so the backend walks short lists
/// instead of the whole scene. Headless (the default backend) nothing else happens per frame.
class Renderer : public EngineModule {
  public:
    explicit Renderer(Engine& engine);
    ~Renderer() override;

    /// Replaces the drawing backend (null: the headless one).
    void SetBackend(std::unique_ptr<RenderBackend> backend);
    RenderBackend& backend() { return *backend_; }
    Engine& engine() const { return engine_; }

    void OnDraw() override;

    // Drawable components, in registration order (cameras in creation order).
    const std::vector<Camera*>& cameras() const { return cameras_; }
    const std::vector<MeshRenderer*>& meshRenderers() const { return meshRenderers_; }
    const std::vector<ModelMeshRenderer*>& modelMeshRenderers() const { return modelMeshRenderers_; }
    const std::vector<SkinnedMeshRenderer*>& skinnedMeshRenderers() const { return skinnedMeshRenderers_; }
    const std::vector<TextMesh*>& textMeshes() const { return textMeshes_; }
    const std::vector<ParticleSystem*>& particleSystems() const { return particleSystems_; }
    const std::vector<Light*>& lights() const { return lights_; }
    void Register(Camera& camera);
    void Unregister(Camera& camera);
    void Register(MeshRenderer& renderer);
    void Unregister(MeshRenderer& renderer);
    void Register(ModelMeshRenderer& renderer);
    void Unregister(ModelMeshRenderer& renderer);
    void Register(SkinnedMeshRenderer& renderer);
    void Unregister(SkinnedMeshRenderer& renderer);
    void Register(TextMesh& text);
    void Unregister(TextMesh& text);
    void Register(ParticleSystem& particles);
    void Unregister(ParticleSystem& particles);
    void Register(Light& light);
    void Unregister(Light& light);

    // Render settings (read through RenderSettings and QualitySettings).
    std::shared_ptr<Material> skybox;
    Color ambientLight = Color{0.45f, 0.45f, 0.5f, 1.0f};
    int qualityLevel = 2;
    /// 0: no vertical sync; 1: wait for every vertical blank.
    int vSyncCount = 1;

    /// The shipped render texture with the name (created at the given size on first request).
    std::shared_ptr<RenderTexture> GetRenderTexture(std::string_view name, int width = 512, int height = 512);

    /// Frames the backend was asked to draw.
    int drawnFrames() const { return drawnFrames_; }

  private:
    Engine& engine_;
    std::unique_ptr<RenderBackend> backend_;
    std::vector<Camera*> cameras_;
    std::vector<MeshRenderer*> meshRenderers_;
    std::vector<ModelMeshRenderer*> modelMeshRenderers_;
    std::vector<SkinnedMeshRenderer*> skinnedMeshRenderers_;
    std::vector<TextMesh*> textMeshes_;
    std::vector<ParticleSystem*> particleSystems_;
    std::vector<Light*> lights_;
    std::vector<std::shared_ptr<RenderTexture>> renderTextures_;
    int drawnFrames_ = 0;
};

}  // namespace pelmora
