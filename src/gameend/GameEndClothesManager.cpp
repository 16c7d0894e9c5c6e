#include "gameend/GameEndClothesManager.h"

#include "platform/storage/KeyValueStore.h"

#include <array>

namespace pelmora {
namespace {

// The step is evaluated at every gate; building the key each time would allocate every time.
const std::string& KeyOf(GirlType girlType) {
    static const std::array<std::string, kAllGirlTypes.size()> keys = [] {
        std::array<std::string, kAllGirlTypes.size()> built;
        for (GirlType type : kAllGirlTypes)
            built[static_cast<size_t>(type)] = std::string(GirlTypeName(type)) + "GameEndClothes";
        return built;
    }();
    static const std::string unknown = "GameEndClothes";  // a value outside the enumeration has no name
    const auto index = static_cast<size_t>(girlType);
    return index < keys.size() ? keys[index] : unknown;
}

}  // namespace

std::string GameEndClothesManager::GetPlayerPrefKey(GirlType girlType) {
    return KeyOf(girlType);
}

bool GameEndClothesManager::IsGameEndClothesUnlocked(GirlType girlType) {
    return KeyValueStore::GetInt(KeyOf(girlType), 0) == 1;
}

void GameEndClothesManager::SetGameEndClothesUnlocked(GirlType girlType, bool unlocked) {
    KeyValueStore::SetInt(KeyOf(girlType), unlocked ? 1 : 0);
    KeyValueStore::Save();
}

}  // namespace pelmora
