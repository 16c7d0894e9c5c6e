// A gate that sways from side to side about its parent's centre line.
#pragma once

#include "platform/core/Component.h"

namespace pelmora {

/// The placed local x only picks the direction; the sway runs on game time, amplitude 1.25 units.
class MovingGateController : public Component {
  public:
    static constexpr float kSwayAmplitude = 1.25f;

    /// Angular speed of the sway, radians per second (from the template).
    float moveSpeed = 2.0f;
    /// +1 or -1: the sway direction.
    float timeIncrementer = 1.0f;

    /// Picks the direction from where the gate was placed: +1 left of the centre line, else -1.
    void StartMovement();

  protected:
    void Update() override;
};

}  // namespace pelmora
