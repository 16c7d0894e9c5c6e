// The scene's directional light: direction from its transform's forward, colour and intensity.
#pragma once

#include "platform/core/Component.h"
#include "platform/math/MathTypes.h"

namespace pelmora {

/// Each camera is lit by the first enabled light whose culling mask shares a layer with the camera's, so
/// an off-screen rig can carry its own light; without one the renderer uses a soft light from above.
class Light : public Component {
  public:
    Color color = Color::White();
    float intensity = 1.0f;
    /// Layers lit: bit n set lights the cameras that draw layer n.
    unsigned cullingMask = 0xFFFFFFFFu;

    /// Direction the light travels, in world space.
    Vector3 direction() const { return transform().forward(); }

  protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace pelmora
