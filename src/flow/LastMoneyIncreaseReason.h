// Why the last coin gain happened; picks the source of the level's coin transaction.
#pragma once

namespace pelmora {

enum class LastMoneyIncreaseReason : int { LevelComplete = 0, Claim3x = 1, ClaimMinigame = 2, Default = 3 };

}  // namespace pelmora
