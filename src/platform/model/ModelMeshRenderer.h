// A static mesh of a loaded model on one node of a model instance.
#pragma once

#include "platform/core/Component.h"
#include "platform/model/ModelMesh.h"

#include <memory>

namespace pelmora {

/// Shares its mesh with every other instance of the model; the node's transform places it. Drawn while
/// enabled on an active object.
class ModelMeshRenderer : public Component {
  public:
    explicit ModelMeshRenderer(std::shared_ptr<const ModelMesh> mesh) : sharedMesh(std::move(mesh)) {}

    std::shared_ptr<const ModelMesh> sharedMesh;

  protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace pelmora
