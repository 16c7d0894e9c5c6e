// A door's picture and name on the screen, held over the door as the camera moves.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/math/MathTypes.h"

namespace pelmora {

class Camera;
class Canvas;
class MeshRenderer;
class RectTransform;

/// The scene draws no pictures in the world, so the door's sign lives on a screen canvas and follows
/// the door's sign point through the main camera. It fades with the door (the alpha of `frame`'s
/// material) and shows only while the door does. A far door keeps a sign large enough to read, moved
/// out to its own side of the fork's centre line so the two signs never cover each other.
class DoorSign : public Component {
  public:
    /// The sign's size in canvas units at scale 1.
    static constexpr Vector2 kSignSize{270.0f, 320.0f};
    /// The smallest scale a far door's sign is drawn at.
    static constexpr float kMinScale = 0.8f;

    Ref<RectTransform> sign;
    Ref<Canvas> canvas;
    Ref<MeshRenderer> frame;
    Vector3 signOffset{0.0f, 3.2f, 0.0f};  ///< door-local point the sign's centre sits on
    float side = 0.0f;                     ///< -1 for a left door, 1 for a right one, 0 to stay over the door

  protected:
    void OnDisable() override;
    void LateUpdate() override;

  private:
    void Fade(float alpha);
    /// The sign's canvas x: over the door, but clear of the centre line on its side and of the edges.
    float PlaceAcross(float x, float scale, const Camera& camera) const;
};

}  // namespace pelmora
