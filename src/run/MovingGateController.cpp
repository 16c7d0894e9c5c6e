// Sway: local x follows a sine of the game time; local y is held at 0.
#include "run/MovingGateController.h"

#include "platform/core/Time.h"
#include "platform/core/Transform.h"

#include <cmath>

namespace pelmora {

void MovingGateController::StartMovement() {
    timeIncrementer = transform().localPosition().x < 0.0f ? 1.0f : -1.0f;
}

void MovingGateController::Update() {
    Transform& t = transform();
    const float x = std::sin(Time::time() * moveSpeed) * kSwayAmplitude * timeIncrementer;
    t.SetLocalPosition({x, 0.0f, t.localPosition().z});
}

}  // namespace pelmora
