// Light registration with the renderer.
#include "platform/render/Light.h"

#include "platform/core/Engine.h"
#include "platform/render/Renderer.h"

namespace pelmora {

void Light::OnEnable() {
    engine().GetModule<Renderer>().Register(*this);
}
void Light::OnDisable() {
    engine().GetModule<Renderer>().Unregister(*this);
}

}  // namespace pelmora
