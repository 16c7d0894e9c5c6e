// Why coins moved, as reported with each analytics transaction.
#pragma once

namespace pelmora {

enum class TransactionSourceType : int {
    LevelCompleted = 0,
    Claim3x = 1,
    IncrementalYear = 2,
    IncrementalIncome = 3,
    ClaimMinigame = 4,
};

}  // namespace pelmora
