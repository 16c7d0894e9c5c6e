/*
 * Sweeps the gradient there and back every pi / speed seconds, tinting the material each frame.
 */
#include "powers/NivoShaderHelper.h"

#include "platform/core/Time.h"
#include "platform/render/Material.h"

#include <cmath>

namespace pelmora {

void NivoShaderHelper::Update() {
    color = gradient.Evaluate(std::fabs(std::sin(Time::time() * speed)));
    if (material) material->SetIridescenceColor(color);
}

}  // namespace pelmora
