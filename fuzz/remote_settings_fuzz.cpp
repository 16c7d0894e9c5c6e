// libFuzzer target for the remote settings document: no text may crash the reader or a typed lookup,
// and each lookup answers its default or a value of its type (floats always finite).
#include "JsonFuzz.h"
#include "platform/storage/JsonRecords.h"
#include "services/LocalRemoteSettings.h"
#include "services/RemoteConfigKeys.h"

#include <cmath>

namespace {

constexpr const char* kKeys[] = {
    pelmora::RemoteConfigKeys::LEVELS,
    pelmora::RemoteConfigKeys::INTERSTITIAL_FREQUENCY,
    pelmora::RemoteConfigKeys::INTERSTITIAL_SHOW_START_LEVEL,
    pelmora::RemoteConfigKeys::REVIEW_LEVEL,
    pelmora::RemoteConfigKeys::YEAR_DECREASE_PER_SECOND,
    pelmora::RemoteConfigKeys::GATE_CHANGE_PERIOD,
    pelmora::RemoteConfigKeys::PACKAGE_PROGRESSION_VALUES,
    pelmora::RemoteConfigKeys::RECENTLY_UNLOCKED_PACK_TIME,
    pelmora::RemoteConfigKeys::INCREMENTALS,
    pelmora::RemoteConfigKeys::UNCLAIMED_PROGRESSION_ASK_PERIOD,
    pelmora::RemoteConfigKeys::TRANSFORMATION_VALUES,
    pelmora::RemoteConfigKeys::TRANSFORMATION_ORDER,
    pelmora::RemoteConfigKeys::MULTIPLIER_MINI_GAME,
    pelmora::RemoteConfigKeys::INTERSTITIAL_POSITION,
    pelmora::RemoteConfigKeys::GAME_END_MOVE_SPEED,
    pelmora::RemoteConfigKeys::LOWER_END_DEVICE_GRAPHIC_DOWNGRADE,
    pelmora::RemoteConfigKeys::REPEATING_LEVEL_START,
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace pelmora;
    std::optional<nlohmann::json> document = JsonRecords::ParseDocument(fuzz::Text(data, size), "fuzz");
    if (!document) return 0;
    LocalRemoteSettings settings;
    settings.SetValues(std::move(*document));
    for (const char* key : kKeys) {
        settings.GetString(key, std::nullopt);
        settings.GetInt(key, 7);
        fuzz::Check(std::isfinite(settings.GetFloat(key, 7.0f)), "a float setting is not finite");
        settings.GetBool(key, true);
    }
    return 0;
}
