#include "run/PlayerManager.h"

namespace pelmora {

void PlayerManager::OnLevelStart(int /*level*/) { levelStarted_ = true; }

}  // namespace pelmora
