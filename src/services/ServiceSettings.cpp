#include "services/ServiceSettings.h"

#include "platform/core/Debug.h"
#include "platform/core/ValueRange.h"
#include "platform/storage/Resources.h"

namespace pelmora {

ServiceSettings ServiceSettings::Load() {
    const std::optional<std::string> text = Resources::LoadText("services");
    if (!text) {
        Debug::LogError(
            "The service settings data/services.json are missing; attribution events are not sent");
        return {};
    }
    ServiceSettings settings =
        JsonRecords::Parse<ServiceSettings>(*text, "data/services.json").value_or(ServiceSettings{});
    // A pace of a minute or more sticks the game on the advert or the won panel.
    constexpr ValueRange<float> kPaceRange{0.0f, 60.0f};
    const AdsSetup defaults;
    settings.ads.initSeconds =
        kPaceRange.Or(settings.ads.initSeconds, defaults.initSeconds, "data/services.json: ads.initSeconds");
    settings.ads.advertSeconds = kPaceRange.Or(settings.ads.advertSeconds, defaults.advertSeconds,
                                               "data/services.json: ads.advertSeconds");
    return settings;
}

}  // namespace pelmora
