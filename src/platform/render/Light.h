// The scene's directional light: direction from its transform's forward, colour and intensity.
#pragma once

#include "platform/core/Component.h"
#include "platform/math/MathTypes.h"

namespace pelmora {

/// The first enabled light lights the scene; without one the renderer uses a soft light from above.
class Light : public Component {
public:
    Color color = Color::White();
    float intensity = 1.0f;

    /// Direction the light travels, in world space.
    Vector3 direction() const { return transform().forward(); }

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace pelmora
