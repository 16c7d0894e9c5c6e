// The game-end road: builds the climbing multiplier zones and their obstacles, then runs the end.
#include "gameend/GameEndManager.h"

#include "platform/animation/Animator.h"
#include "platform/core/Transform.h"
#include "run/PlayerManager.h"

namespace pelmora {

void GameEndManager::Setup() {}

void GameEndManager::OnPlayerEntered(PlayerManager& hub) {
    gameEndStarted = true;
    playerManager = Ref<PlayerManager>(hub);
    if (GameObject* movee = hub.horizontalMovee.Get()) playerTransform = Ref<GameObject>(movee);
}

void GameEndManager::PoseDoor(float openFraction) {
    Animator* door = doorAnimator.Get();
    if (!door) return;
    door->SetSpeed(0.0f);
    door->Play("DoorOpenAnimation", 0, openFraction);
}

void GameEndManager::Start() {}

void GameEndManager::Update() {}

}  // namespace pelmora
