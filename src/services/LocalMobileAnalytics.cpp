/*
 * Answers the dependency check with a preset status and writes named events to the events log. The
 * collection and initialisation flags are only remembered; logging does not consult them.
 */
#include "services/LocalMobileAnalytics.h"

#include "services/EventsLog.h"

namespace pelmora {

std::string_view DependencyStatusName(DependencyStatus status) {
    switch (status) {
        case DependencyStatus::Available:
            return "Available";
        case DependencyStatus::UnavailableDisabled:
            return "UnavailableDisabled";
        case DependencyStatus::UnavailableMissing:
            return "UnavailableMissing";
    }
    // Reached only by a number cast to the enum that matches no member.
    return "Unknown";
}

void LocalMobileAnalytics::CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> continuation) {
    // Calling an empty std::function would throw, so a missing continuation is skipped.
    if (continuation) continuation(nextStatus);
}

void LocalMobileAnalytics::LogEvent(std::string_view name,
                                    const std::vector<MobileAnalyticsParameter>& parameters) {
    nlohmann::json params = nlohmann::json::object();
    for (const auto& [key, value] : parameters) {
        // Text stays a JSON string and a double a JSON number; a repeated key keeps its last
        // value.
        std::visit([&params, &name = key](const auto& v) { params[name] = v; }, value);
    }
    log_.Write({{"service", "mobileAnalytics"},
                {"kind", "event"},
                {"name", std::string(name)},
                {"level", nullptr},
                {"params", params}});
}

}  // namespace pelmora
