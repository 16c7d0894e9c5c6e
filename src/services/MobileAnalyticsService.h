// The mobile analytics service: dependency check, collection switch, app instance and named events.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace pelmora {

/// Outcome of the dependency check; 0 means every dependency is available.
enum class DependencyStatus : int { Available = 0, UnavailableDisabled = 1, UnavailableMissing = 2 };

/// The status member name as text.
std::string_view DependencyStatusName(DependencyStatus status);

using MobileAnalyticsParameter = std::pair<std::string, std::variant<std::string, double>>;

class MobileAnalyticsService {
public:
    virtual ~MobileAnalyticsService() = default;
    /// Runs the check and calls `continuation` with its status (possibly on another thread).
    virtual void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> continuation) = 0;
    virtual void SetAnalyticsCollectionEnabled(bool enabled) = 0;
    /// Obtains the default app instance, which initialises the service.
    virtual void DefaultInstance() = 0;
    virtual void LogEvent(std::string_view name, const std::vector<MobileAnalyticsParameter>& parameters) = 0;
};

}  // namespace pelmora
