// A door's picture and name on the screen, held over the door as the camera moves.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/math/MathTypes.h"

namespace pelmora {

class Canvas;
class MeshRenderer;
class RectTransform;

/// The scene draws no pictures in the world, so the door's sign lives on a screen canvas and follows
/// the door's sign point through the main camera. It fades with the door (the alpha of `frame`'s
/// material) and shows only while the door does.
class DoorSign : public Component {
  public:
    Ref<RectTransform> sign;
    Ref<Canvas> canvas;
    Ref<MeshRenderer> frame;
    Vector3 signOffset{0.0f, 3.2f, 0.0f};  ///< door-local point the sign's centre sits on

  protected:
    void OnDisable() override;
    void LateUpdate() override;

  private:
    void Fade(float alpha);
};

}  // namespace pelmora
