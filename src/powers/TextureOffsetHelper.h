// Decoration: a material's main texture swaying up and down.
#pragma once

#include "platform/core/Component.h"
#include "platform/math/MathTypes.h"

#include <memory>

namespace pelmora {

class Material;

/// Every frame the offset is (0, sin(t * offsetSpeed)), t the scaled seconds since start.
class TextureOffsetHelper : public Component {
  public:
    std::shared_ptr<Material> material;
    /// Radians per second of the sway.
    float offsetSpeed = 1.0f;
    /// The last offset applied.
    Vector2 temp{0.0f, 0.0f};

  protected:
    void Awake() override;
    void Update() override;
};

}  // namespace pelmora
