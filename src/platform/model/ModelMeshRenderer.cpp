// Registration of a model's static mesh with the renderer.
#include "platform/model/ModelMeshRenderer.h"

#include "platform/core/Engine.h"
#include "platform/render/Renderer.h"

namespace pelmora {

void ModelMeshRenderer::OnEnable() {
    engine().GetModule<Renderer>().Register(*this);
}
void ModelMeshRenderer::OnDisable() {
    engine().GetModule<Renderer>().Unregister(*this);
}

}  // namespace pelmora
