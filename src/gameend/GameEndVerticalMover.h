// Keeps an object on the height of the game-end road as it climbs.
#pragma once

#include "platform/core/Component.h"

namespace pelmora {

/// Every frame a ray from 10 units above the object finds the road below; after every frame update the
/// object's world height eases towards it. x and z are left to whoever moves the object.
class GameEndVerticalMover : public Component {
  public:
    int gameEndRoadMask = 0;
    float smoothDampTime = 0.1f;  ///< seconds
    float targetVerticalY = 0.0f;
    bool raycasted = false;
    float smoothDampVelocity = 0.0f;

  protected:
    void Update() override;
    void LateUpdate() override;
};

}  // namespace pelmora
