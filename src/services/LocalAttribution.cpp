/*
 * Writes each tracked token to the events log as one record, with a null level because attribution
 * calls carry none.
 */
#include "services/LocalAttribution.h"

#include "services/EventsLog.h"

#include <string>

namespace pelmora {

void LocalAttribution::TrackEvent(std::string_view token) {
    log_.Write({{"service", "attribution"},
                {"kind", "track"},
                {"name", std::string(token)},
                {"level", nullptr},
                {"params", nlohmann::json::object()}});
}

}  // namespace pelmora
