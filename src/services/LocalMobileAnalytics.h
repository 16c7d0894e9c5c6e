// The mobile analytics stand-in: the dependency check always succeeds; events become log lines.
#pragma once

#include "services/MobileAnalyticsService.h"

namespace pelmora {

class EventsLog;

/// The check completes inside the call, on the calling thread: a local stand-in has nothing to wait for.
/// Events are written as {"service": "mobileAnalytics", "kind": "event", "name", "params"}.
class LocalMobileAnalytics : public MobileAnalyticsService {
public:
    /// The log must outlive this service.
    explicit LocalMobileAnalytics(EventsLog& log) : log_(log) {}
    void CheckAndFixDependenciesAsync(std::function<void(DependencyStatus)> continuation) override;
    void SetAnalyticsCollectionEnabled(bool enabled) override { collectionEnabled_ = enabled; }
    void DefaultInstance() override { initialised_ = true; }
    void LogEvent(std::string_view name, const std::vector<MobileAnalyticsParameter>& parameters) override;

    bool collectionEnabled() const { return collectionEnabled_; }
    bool initialised() const { return initialised_; }
    /// The status the next check reports (tests).
    DependencyStatus nextStatus = DependencyStatus::Available;

private:
    EventsLog& log_;
    bool collectionEnabled_ = false;
    bool initialised_ = false;
};

}  // namespace pelmora
