#include "services/RemoteConfigManager.h"

#include "services/OutsideServices.h"
#include "services/RemoteConfigKeys.h"
#include "services/RemoteSettingsService.h"
#include "platform/core/ValueRange.h"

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

// Levels reached in play stay far below this; a setting beyond it is a typo.
constexpr int kLevelLimit = 1000000;

std::string Named(const char* key) {
    return std::string("Remote setting \"") + key + "\"";
}

// Each getter's range is stated once, at its call: out of it the default applies, with one line.
int RangedInt(const char* key, int fallback, ValueRange<int> range) {
    return range.Or(Store().GetInt(key, fallback), fallback, Named(key));
}
float RangedFloat(const char* key, float fallback, ValueRange<float> range) {
    return range.Or(Store().GetFloat(key, fallback), fallback, Named(key));
}

}  // namespace

std::optional<std::string> RemoteConfigManager::GetLevels() const {
    return Text(RemoteConfigKeys::LEVELS);
}

float RemoteConfigManager::GetInterstitialFrequency() const {
    return RangedFloat(RemoteConfigKeys::INTERSTITIAL_FREQUENCY, m_DefaultInterstitialFrequency,
                       {0.0f, 86400.0f});
}

int RemoteConfigManager::GetInterstitilShowStartLevel() const {
    return RangedInt(RemoteConfigKeys::INTERSTITIAL_SHOW_START_LEVEL, m_DefaultInterstitialShowStartLevel,
                     {0, kLevelLimit});
}

int RemoteConfigManager::GetReviewShowLevel() const {
    return RangedInt(RemoteConfigKeys::REVIEW_LEVEL, m_DefaultReviewLevel, {0, kLevelLimit});
}

int RemoteConfigManager::GetYearDecreasePerSecond() const {
    return RangedInt(RemoteConfigKeys::YEAR_DECREASE_PER_SECOND, m_DefaultYearDecreasePerSecond,
                     {1, 1000000});
}

int RemoteConfigManager::GetGateChangePeriod() const {
    return RangedInt(RemoteConfigKeys::GATE_CHANGE_PERIOD, 4, {1, 1000});
}

std::optional<std::string> RemoteConfigManager::GetPackageProgressionValues() const {
    return Text(RemoteConfigKeys::PACKAGE_PROGRESSION_VALUES);
}

int RemoteConfigManager::GetRecentlyUnlockedPackChangeLevel() const {
    return RangedInt(RemoteConfigKeys::RECENTLY_UNLOCKED_PACK_TIME, 4, {0, 1000});
}

std::optional<std::string> RemoteConfigManager::GetIncrementalPrices() const {
    return Text(RemoteConfigKeys::INCREMENTALS);
}

int RemoteConfigManager::GetUnclaimedProgressionAskPeriod() const {
    return RangedInt(RemoteConfigKeys::UNCLAIMED_PROGRESSION_ASK_PERIOD, 3, {0, 1000});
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
    // The placements: 0 after the coins are counted, 1 when the level is won.
    return RangedInt(RemoteConfigKeys::INTERSTITIAL_POSITION, 0, {0, 1});
}

float RemoteConfigManager::GetGameEndMoveSpeed() const {
    return RangedFloat(RemoteConfigKeys::GAME_END_MOVE_SPEED, kDefaultGameEndMoveSpeed, {0.1f, 100.0f});
}

// On by default, unlike the mini game flag: an absent key gives true.
bool RemoteConfigManager::GetLowerEndDeviceGraphicDowngrade() const {
    return Store().GetBool(RemoteConfigKeys::LOWER_END_DEVICE_GRAPHIC_DOWNGRADE, true);
}

int RemoteConfigManager::GetRepeatingLevelStart() const {
    return RangedInt(RemoteConfigKeys::REPEATING_LEVEL_START, 4, {1, kLevelLimit});
}

}  // namespace pelmora
