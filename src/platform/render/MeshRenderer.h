// Draws a mesh (a primitive or a composed model) with one material per submesh.
#pragma once

#include "platform/core/Component.h"
#include "platform/render/Mesh.h"

#include <memory>
#include <vector>

namespace pelmora {

class Material;

/// Materials are shared unless material() is asked for, which gives this renderer its own copy of the
/// first one (as the common engines do). A renderer without materials draws plain white.
class MeshRenderer : public Component {
  public:
    MeshRenderer() = default;
    MeshRenderer(std::shared_ptr<const Mesh> mesh, std::shared_ptr<Material> material);
    /// A renderer of a built-in primitive.
    MeshRenderer(PrimitiveType primitive, std::shared_ptr<Material> material);

    std::shared_ptr<const Mesh> mesh;

    /// The first material (shared with whoever else uses it), or null.
    const std::shared_ptr<Material>& sharedMaterial() const;
    void SetSharedMaterial(std::shared_ptr<Material> material);
    /// This renderer's own copy of the first material, made on first use.
    Material& material();
    /// One material per submesh; a submesh past the end uses the last.
    const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return materials_; }
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    std::vector<std::shared_ptr<Material>> materials_;
    bool ownsFirst_ = false;
};

}  // namespace pelmora
