// Text mesh registration with the renderer.
#include "platform/render/TextMesh.h"

#include "platform/core/Engine.h"
#include "platform/render/Renderer.h"

namespace pelmora {

void TextMesh::OnEnable() {
    engine().GetModule<Renderer>().Register(*this);
}
void TextMesh::OnDisable() {
    engine().GetModule<Renderer>().Unregister(*this);
}

}  // namespace pelmora
