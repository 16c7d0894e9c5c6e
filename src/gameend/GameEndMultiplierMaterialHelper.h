// Lights one zone of the game-end road when the girl first stands on it.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/math/MathTypes.h"

#include <memory>

namespace pelmora {

class Material;
class MeshRenderer;

/// On each zone. The zone's colour material is shared by every zone of that colour, so the light tweens
/// a copy made on the first call.
class GameEndMultiplierMaterialHelper : public Component {
  public:
    Ref<MeshRenderer> meshRenderer;
    std::shared_ptr<Material> sideRoadMaterial;
    Color activatedColor = Color::White();
    float animationTime = 0.3f;  ///< seconds
    /// The zone's own copy of its colour material, made when first lit.
    std::shared_ptr<Material> material;

    /// Lights the zone; only the first call does anything.
    void ColorSelf();
};

}  // namespace pelmora
