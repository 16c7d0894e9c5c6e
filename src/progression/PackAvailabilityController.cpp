#include "progression/PackAvailabilityController.h"

#include "flow/EventManager.h"
#include "platform/core/Debug.h"
#include "platform/math/ScalarMath.h"
#include "platform/storage/KeyValueStore.h"
#include "progression/ProgressionManager.h"
#include "services/RemoteConfigManager.h"

#include <string>

namespace pelmora {
namespace {

void StoreInt(std::string_view key, int value) {
    KeyValueStore::SetInt(key, value);
    KeyValueStore::Save();
}

}  // namespace

void PackAvailabilityController::Awake() {
    if (!ClaimInstance()) return;
    if (RemoteConfigManager::Instance)
        max_last_unlocked_time = RemoteConfigManager::Instance->GetRecentlyUnlockedPackChangeLevel();
    // Never removed: the controller lives as long as the game.
    EventManager::Instance->OnLevelStart.Subscribe(this, &PackAvailabilityController::LevelStartCallback);
}

bool PackAvailabilityController::GetPackAvaliability(GirlType girlType) const {
    if (IsAlwaysAvailable(girlType)) return true;
    return KeyValueStore::GetInt(GirlTypeName(girlType), 0) == 1;
}

void PackAvailabilityController::SetPackAvailability(GirlType girlType, bool availability) {
    if (availability) {
        SetIsPackRecentlyUnlocked(true);
        // Restarting the count gives a new claim its full span even when an earlier one was still
        // recent.
        SetLastUnlockedPackTime(0);
        if (ProgressionManager::Instance) ProgressionManager::Instance->RewardProgressionType(girlType);
    }
    // Runs for false as well, so the last pack is the type most recently set, whichever way it was
    // set.
    SetLastUnlockedPack(girlType);
    StoreInt(GirlTypeName(girlType), availability ? 1 : 0);
}

void PackAvailabilityController::RestoreSavedClaim(GirlType girlType) {
    const std::string key(GirlTypeName(girlType));
    if (GetPackAvaliability(girlType) || KeyValueStore::HasKey(key)) return;
    Debug::Log("The settings hold no claim of the " + key + " pack; restored it from the player file");
    StoreInt(key, 1);
}

std::vector<GirlType> PackAvailabilityController::GetUnlockedGirls() const {
    std::vector<GirlType> girls;
    for (GirlType type : kAllGirlTypes) {
        if (GetPackAvaliability(type)) girls.push_back(type);
    }
    return girls;
}

std::vector<GirlType> PackAvailabilityController::GetLockedGirls() const {
    std::vector<GirlType> girls;
    for (GirlType type : kAllGirlTypes) {
        if (!GetPackAvaliability(type)) girls.push_back(type);
    }
    return girls;
}

int PackAvailabilityController::UnlockedGirlCount() const {
    return static_cast<int>(GetUnlockedGirls().size());
}

bool PackAvailabilityController::IsPackRecentlyUnlocked() const {
    return KeyValueStore::GetInt(IS_PACK_RECENTLY_UNLOCKED, 0) == 1;
}

void PackAvailabilityController::SetIsPackRecentlyUnlocked(bool value) {
    StoreInt(IS_PACK_RECENTLY_UNLOCKED, value ? 1 : 0);
}

int PackAvailabilityController::LastUnlockedPackTime() const {
    return KeyValueStore::GetInt(LAST_UNLOCKED_PACK_TIME, 0);
}

void PackAvailabilityController::SetLastUnlockedPackTime(int value) {
    StoreInt(LAST_UNLOCKED_PACK_TIME, value);
}

GirlType PackAvailabilityController::LastUnlockedPack() const {
    const std::string name = KeyValueStore::GetString(LAST_UNLOCKED, GirlTypeName(GirlType::Princess));
    if (const std::optional<GirlType> type = GirlTypeFromName(name)) return *type;
    Debug::LogError("The stored \"LastUnlocked\" value \"" + name +
                    "\" is not a girl type; reading it as Princess");
    return GirlType::Princess;
}

void PackAvailabilityController::SetLastUnlockedPack(GirlType value) {
    KeyValueStore::SetString(LAST_UNLOCKED, GirlTypeName(value));
    KeyValueStore::Save();
}

void PackAvailabilityController::LevelStartCallback(int /*level*/) {
    SetLastUnlockedPackTime(ScalarMath::SaturatedInt(std::int64_t{LastUnlockedPackTime()} + 1));
    if (LastUnlockedPackTime() == max_last_unlocked_time) {
        SetIsPackRecentlyUnlocked(false);
        SetLastUnlockedPackTime(0);
    }
}

}  // namespace pelmora
