// The publisher's analytics stand-in: every report becomes a line of the events log.
#pragma once

#include "services/AnalyticsService.h"

namespace pelmora {

class EventsLog;

/// Writes {"service": "analytics", "kind", "name", "level", "params"} and, for transactions, "currency",
/// "amount", "finalAmount", "source".
class LocalAnalytics : public AnalyticsService {
public:
    /// The log must outlive this service.
    explicit LocalAnalytics(EventsLog& log) : log_(log) {}
    void LevelStarted(int level) override;
    void LevelCompleted(int level) override;
    void LevelFailed(int level) override;
    void CustomEvent(std::string_view name, int level, const AnalyticsParameters& parameters) override;
    void Transaction(std::string_view currency, int level, std::int64_t amount, std::int64_t finalAmount,
                     std::string_view source) override;

private:
    void Level(const char* kind, int level);
    EventsLog& log_;
};

}  // namespace pelmora
