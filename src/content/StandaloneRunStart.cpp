// The first press of the pointer starts the player hub's level, as the game flow would.
#include "content/StandaloneRunStart.h"

#include "platform/Input.h"
#include "run/PlayerManager.h"

namespace pelmora {

void StandaloneRunStart::Update() {
    PlayerManager* hub = GetComponent<PlayerManager>();
    if (!hub || hub->levelStarted() || !Input::GetMouseButtonDown(0)) return;
    hub->OnLevelStart(1);
}

}  // namespace pelmora
