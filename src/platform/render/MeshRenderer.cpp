// Mesh renderer: material slots and registration with the renderer.
#include "platform/render/MeshRenderer.h"

#include "platform/core/Engine.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"

namespace pelmora {

// Holds the material slots of a drawn mesh and registers with the renderer while enabled. Slots
// share their materials until material() swaps the first for a private clone, which ownsFirst_
// records; assigning shared materials clears that mark.
MeshRenderer::MeshRenderer(std::shared_ptr<const Mesh> meshValue, std::shared_ptr<Material> material)
    : mesh(std::move(meshValue)) {
    if (material) materials_.push_back(std::move(material));
}

MeshRenderer::MeshRenderer(PrimitiveType primitive, std::shared_ptr<Material> material)
    : MeshRenderer(Mesh::Primitive(primitive), std::move(material)) {}

const std::shared_ptr<Material>& MeshRenderer::sharedMaterial() const {
    // Gives the returned reference something lasting to refer to when there are no slots.
    static const std::shared_ptr<Material> none;
    return materials_.empty() ? none : materials_.front();
}

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    if (materials_.empty()) {
        materials_.push_back(std::move(material));
    } else {
        materials_.front() = std::move(material);
    }
    ownsFirst_ = false;
}

Material& MeshRenderer::material() {
    // Adds an empty slot, which the next step fills with a default material.
    if (materials_.empty()) materials_.emplace_back();
    if (!ownsFirst_) {
        // Cloning once keeps later edits through the reference off other renderers that share the
        // original.
        materials_.front() = materials_.front() ? materials_.front()->Clone() : Material::Create("Default");
        ownsFirst_ = true;
    }
    return *materials_.front();
}

void MeshRenderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
    materials_ = std::move(materials);
    // The new first material may be shared, so the next material() call must clone again.
    ownsFirst_ = false;
}

void MeshRenderer::OnEnable() {
    engine().GetModule<Renderer>().Register(*this);
}
void MeshRenderer::OnDisable() {
    engine().GetModule<Renderer>().Unregister(*this);
}

}  // namespace pelmora
