#include "gameend/GameEndClothesManager.h"

#include "platform/storage/PlayerPrefs.h"

namespace pelmora {

std::string GameEndClothesManager::GetPlayerPrefKey(GirlType girlType) {
    return std::string(GirlTypeName(girlType)) + "GameEndClothes";
}

bool GameEndClothesManager::IsGameEndClothesUnlocked(GirlType girlType) {
    return PlayerPrefs::GetInt(GetPlayerPrefKey(girlType), 0) == 1;
}

void GameEndClothesManager::SetGameEndClothesUnlocked(GirlType girlType, bool unlocked) {
    PlayerPrefs::SetInt(GetPlayerPrefKey(girlType), unlocked ? 1 : 0);
    PlayerPrefs::Save();
}

}  // namespace pelmora
