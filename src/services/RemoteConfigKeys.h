// The keys of the remote settings.
#pragma once

namespace pelmora {

// Texts under which the remote settings are looked up; each getter in RemoteConfigManager passes
// one of them to the settings service. A lookup goes by the text and not by the constant's name,
// and the two can differ: RECENTLY_UNLOCKED_PACK_TIME reads "RecentlyUnlockedPackType", and LEVELS
// and YEAR_DECREASE_PER_SECOND carry a "_1_3" suffix. A text that no longer matches the stored key
// raises no error here, because the getter then simply returns its default or no text.
struct RemoteConfigKeys {
    static constexpr const char* LEVELS = "Levels_1_3";
    static constexpr const char* INTERSTITIAL_FREQUENCY = "InterstitialFrequency";
    static constexpr const char* INTERSTITIAL_SHOW_START_LEVEL = "InterstitialShowStartLevel";
    static constexpr const char* REVIEW_LEVEL = "ReviewLevel";
    static constexpr const char* YEAR_DECREASE_PER_SECOND = "YearDecreasePerSecond_1_3";
    static constexpr const char* GATE_CHANGE_PERIOD = "GateChangePeriod";
    static constexpr const char* PACKAGE_PROGRESSION_VALUES = "PackProgressionUnlockValues";
    static constexpr const char* RECENTLY_UNLOCKED_PACK_TIME = "RecentlyUnlockedPackType";
    static constexpr const char* INCREMENTALS = "Incrementals";
    static constexpr const char* UNCLAIMED_PROGRESSION_ASK_PERIOD = "UnclaimedProgressionAskPeriod";
    static constexpr const char* TRANSFORMATION_VALUES = "TransformationValues";
    static constexpr const char* TRANSFORMATION_ORDER = "TransformationOrder";
    static constexpr const char* MULTIPLIER_MINI_GAME = "ShowMultiplierMiniGame";
    static constexpr const char* INTERSTITIAL_POSITION = "InterstitialPosition";
    static constexpr const char* GAME_END_MOVE_SPEED = "GameEndMoveSpeed";
    static constexpr const char* LOWER_END_DEVICE_GRAPHIC_DOWNGRADE = "LowerEndDeviceGraphicDowngrade";
    static constexpr const char* REPEATING_LEVEL_START = "RepeatingLevelsStart";
};

}  // namespace pelmora
