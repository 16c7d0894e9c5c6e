// The publisher's analytics service: level, transaction and custom events.
#pragma once

#include "services/AnalyticsParameters.h"

#include <cstdint>
#include <string_view>

namespace pelmora {

class AnalyticsService {
public:
    virtual ~AnalyticsService() = default;
    virtual void LevelStarted(int level) = 0;
    virtual void LevelCompleted(int level) = 0;
    virtual void LevelFailed(int level) = 0;
    virtual void CustomEvent(std::string_view name, int level, const AnalyticsParameters& parameters) = 0;
    /// A coin movement: amount (negative for spending) and the balance after it.
    virtual void Transaction(std::string_view currency, int level, std::int64_t amount, std::int64_t finalAmount,
                             std::string_view source) = 0;
};

}  // namespace pelmora
