// Decoration: a material's iridescence colour shimmering along a gradient.
#pragma once

#include "platform/core/Component.h"
#include "platform/math/Gradient.h"
#include "platform/math/MathTypes.h"

#include <memory>

namespace pelmora {

class Material;

/// Every frame the colour is the gradient at |sin(t * speed)|, t the scaled seconds since start.
class NivoShaderHelper : public Component {
  public:
    std::shared_ptr<Material> material;
    Gradient gradient;
    /// Radians per second of the sine that walks the gradient.
    float speed = 1.0f;
    /// The last colour applied.
    Color color = Color::White();

  protected:
    void Update() override;
};

}  // namespace pelmora
