// Per girl type, whether her game-end clothes are unlocked: one flag each in the settings store.
#pragma once

#include "flow/GirlType.h"

#include <string>

namespace pelmora {

/// The flag of Princess is "PrincessGameEndClothes": 1 unlocked, absent or 0 locked.
class GameEndClothesManager {
  public:
    static std::string GetPlayerPrefKey(GirlType girlType);
    static bool IsGameEndClothesUnlocked(GirlType girlType);
    /// Stores the flag and writes the store to disk at once.
    static void SetGameEndClothesUnlocked(GirlType girlType, bool unlocked);
};

}  // namespace pelmora
