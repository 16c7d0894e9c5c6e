// Renderer module: registration lists, render texture registry, and the per-frame call of the backend.
#include "platform/render/Renderer.h"

#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/HeadlessRenderBackend.h"
#include "platform/render/RenderTexture.h"

#include <algorithm>

namespace pelmora {
namespace {

// Keeps one list of raw pointers per kind of drawable, a set of named render textures, and the
// backend that draws them. Components add and remove themselves; the lists own nothing, so a
// component must unregister before it is destroyed. On each draw the backend receives the renderer
// itself and reads the lists back through its accessors.
template <class T>
void AddOnce(std::vector<T*>& list, T& item) {
    if (std::find(list.begin(), list.end(), &item) == list.end()) list.push_back(&item);
}

// Erasing keeps the order of the remaining items; an item that is not in the list is ignored.
template <class T>
void RemoveFrom(std::vector<T*>& list, T& item) {
    auto it = std::find(list.begin(), list.end(), &item);
    if (it != list.end()) list.erase(it);
}

}  // namespace

Renderer::Renderer(Engine& engine) : engine_(engine), backend_(std::make_unique<HeadlessRenderBackend>()) {}

Renderer::~Renderer() = default;

void Renderer::SetBackend(std::unique_ptr<RenderBackend> backend) {
    // backend_ is never left null, because OnDraw and backend() dereference it unchecked.
    backend_ = backend ? std::move(backend) : std::make_unique<HeadlessRenderBackend>();
}

void Renderer::OnDraw() {
    if (!backend_->drawsFrames()) return;
    backend_->Render(*this);
    ++drawnFrames_;
}

void Renderer::Register(Camera& camera) {
    if (std::find(cameras_.begin(), cameras_.end(), &camera) != cameras_.end()) return;
    // Creation order, so that "the first enabled camera" does not depend on enable order.
    auto at = std::find_if(cameras_.begin(), cameras_.end(),
                           [&](Camera* c) { return c->GetInstanceID() > camera.GetInstanceID(); });
    cameras_.insert(at, &camera);
}
void Renderer::Unregister(Camera& camera) {
    RemoveFrom(cameras_, camera);
}
void Renderer::Register(MeshRenderer& renderer) {
    AddOnce(meshRenderers_, renderer);
}
void Renderer::Unregister(MeshRenderer& renderer) {
    RemoveFrom(meshRenderers_, renderer);
}
void Renderer::Register(ModelMeshRenderer& renderer) {
    AddOnce(modelMeshRenderers_, renderer);
}
void Renderer::Unregister(ModelMeshRenderer& renderer) {
    RemoveFrom(modelMeshRenderers_, renderer);
}
void Renderer::Register(SkinnedMeshRenderer& renderer) {
    AddOnce(skinnedMeshRenderers_, renderer);
}
void Renderer::Unregister(SkinnedMeshRenderer& renderer) {
    RemoveFrom(skinnedMeshRenderers_, renderer);
}
void Renderer::Register(TextMesh& text) {
    AddOnce(textMeshes_, text);
}
void Renderer::Unregister(TextMesh& text) {
    RemoveFrom(textMeshes_, text);
}
void Renderer::Register(ParticleSystem& particles) {
    AddOnce(particleSystems_, particles);
}
void Renderer::Unregister(ParticleSystem& particles) {
    RemoveFrom(particleSystems_, particles);
}
void Renderer::Register(Light& light) {
    AddOnce(lights_, light);
}
void Renderer::Unregister(Light& light) {
    RemoveFrom(lights_, light);
}

// The name alone is the key. If "map" was first requested at 256 x 256, a later request at 512 x
// 512 still returns the 256 x 256 texture.
std::shared_ptr<RenderTexture> Renderer::GetRenderTexture(std::string_view name, int width, int height) {
    for (const auto& texture : renderTextures_) {
        if (texture->name() == name) return texture;
    }
    renderTextures_.push_back(RenderTexture::Create(std::string(name), width, height));
    return renderTextures_.back();
}

}  // namespace pelmora
