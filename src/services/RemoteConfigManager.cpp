/*
 * Answers each setting by asking the currently installed remote settings service for one key at
 * the moment of the call. Number and flag getters pass a default along, so their callers get a
 * usable value even when the key is absent. Text getters go through Text and return nullopt
 * instead, which leaves the fallback to the caller. Before any installation the lookups reach
 * local services without files, so they must run on the main thread like every other access to
 * OutsideServices.
 */
#include "services/RemoteConfigManager.h"

#include "services/OutsideServices.h"
#include "services/RemoteConfigKeys.h"
#include "services/RemoteSettingsService.h"

namespace pelmora {
namespace {

// Fetched anew for each lookup and not kept, because InstallLocal and Reset replace the service
// and a stored reference would dangle.
RemoteSettingsService& Store() {
    return OutsideServices::RemoteSettings();
}
// Passing nullopt as the default keeps an absent key apart from a key stored with an empty text.
std::optional<std::string> Text(const char* key) {
    return Store().GetString(key, std::nullopt);
}

}  // namespace

std::optional<std::string> RemoteConfigManager::GetLevels() const {
    return Text(RemoteConfigKeys::LEVELS);
}

float RemoteConfigManager::GetInterstitialFrequency() const {
    return Store().GetFloat(RemoteConfigKeys::INTERSTITIAL_FREQUENCY, m_DefaultInterstitialFrequency);
}

int RemoteConfigManager::GetInterstitilShowStartLevel() const {
    return Store().GetInt(RemoteConfigKeys::INTERSTITIAL_SHOW_START_LEVEL,
                          m_DefaultInterstitialShowStartLevel);
}

int RemoteConfigManager::GetReviewShowLevel() const {
    return Store().GetInt(RemoteConfigKeys::REVIEW_LEVEL, m_DefaultReviewLevel);
}

int RemoteConfigManager::GetYearDecreasePerSecond() const {
    return Store().GetInt(RemoteConfigKeys::YEAR_DECREASE_PER_SECOND, m_DefaultYearDecreasePerSecond);
}

int RemoteConfigManager::GetGateChangePeriod() const {
    return Store().GetInt(RemoteConfigKeys::GATE_CHANGE_PERIOD, 4);
}

std::optional<std::string> RemoteConfigManager::GetPackageProgressionValues() const {
    return Text(RemoteConfigKeys::PACKAGE_PROGRESSION_VALUES);
}

// The key's constant speaks of a time, but the value is read as a whole number, 4 when absent.
int RemoteConfigManager::GetRecentlyUnlockedPackChangeLevel() const {
    return Store().GetInt(RemoteConfigKeys::RECENTLY_UNLOCKED_PACK_TIME, 4);
}

std::optional<std::string> RemoteConfigManager::GetIncrementalPrices() const {
    return Text(RemoteConfigKeys::INCREMENTALS);
}

int RemoteConfigManager::GetUnclaimedProgressionAskPeriod() const {
    return Store().GetInt(RemoteConfigKeys::UNCLAIMED_PROGRESSION_ASK_PERIOD, 3);
}

std::optional<std::string> RemoteConfigManager::GetTransformationValues() const {
    return Text(RemoteConfigKeys::TRANSFORMATION_VALUES);
}

std::optional<std::string> RemoteConfigManager::GetTransformationOrder() const {
    return Text(RemoteConfigKeys::TRANSFORMATION_ORDER);
}

bool RemoteConfigManager::GetShowMultiplierMiniGame() const {
    return Store().GetBool(RemoteConfigKeys::MULTIPLIER_MINI_GAME, false);
}

int RemoteConfigManager::GetInterstitialPosition() const {
    return Store().GetInt(RemoteConfigKeys::INTERSTITIAL_POSITION, 0);
}

float RemoteConfigManager::GetGameEndMoveSpeed() const {
    return Store().GetFloat(RemoteConfigKeys::GAME_END_MOVE_SPEED, kDefaultGameEndMoveSpeed);
}

// On by default, unlike the mini game flag: an absent key gives true.
bool RemoteConfigManager::GetLowerEndDeviceGraphicDowngrade() const {
    return Store().GetBool(RemoteConfigKeys::LOWER_END_DEVICE_GRAPHIC_DOWNGRADE, true);
}

int RemoteConfigManager::GetRepeatingLevelStart() const {
    return Store().GetInt(RemoteConfigKeys::REPEATING_LEVEL_START, 4);
}

}  // namespace pelmora
