/*
 * Reads the "services" resource and parses it into one record; a missing resource or a failed
 * parse both end in default settings, so Load returns normally either way.
 */
#include "services/ServiceSettings.h"

#include "platform/core/Debug.h"
#include "platform/storage/Resources.h"

namespace pelmora {

ServiceSettings ServiceSettings::Load() {
    const std::optional<std::string> text = Resources::LoadText("services");
    if (!text) {
        Debug::LogError(
            "The service settings data/services.json are missing; attribution events are not sent");
        return {};
    }
    return JsonRecords::Parse<ServiceSettings>(*text, "data/services.json").value_or(ServiceSettings{});
}

}  // namespace pelmora
