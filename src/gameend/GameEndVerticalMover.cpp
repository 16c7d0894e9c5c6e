// Keeps an object on the height of the game-end road as it climbs.
#include "gameend/GameEndVerticalMover.h"

#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/math/ScalarMath.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"

namespace pelmora {
namespace {

constexpr float kRayStartHeight = 10.0f;
// Twice the start height, so the ray reaches as far below the object as above it: at height 5 it
// runs from 15 down to -5.
constexpr float kRayLength = 20.0f;

}  // namespace

void GameEndVerticalMover::Update() {
    RaycastHit hit;
    const Vector3 origin = transform().position() + Vector3(0.0f, kRayStartHeight, 0.0f);
    raycasted = Physics::Raycast(origin, Vector3(0.0f, -1.0f, 0.0f), hit, kRayLength, gameEndRoadMask);
    if (raycasted) targetVerticalY = hit.point.y;
}

void GameEndVerticalMover::LateUpdate() {
    if (!raycasted) return;
    Transform& t = transform();
    Vector3 at = t.position();
    at.y = ScalarMath::SmoothDamp(at.y, targetVerticalY, smoothDampVelocity, smoothDampTime,
                                  ScalarMath::Infinity, Time::deltaTime());
    t.SetPosition(at);
}

}  // namespace pelmora
