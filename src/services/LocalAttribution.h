// The attribution service stand-in: tracked tokens become lines of the events log.
#pragma once

#include "services/AttributionService.h"

namespace pelmora {

class EventsLog;

class LocalAttribution : public AttributionService {
public:
    /// The log must outlive this service.
    explicit LocalAttribution(EventsLog& log) : log_(log) {}
    /// Writes {"service": "attribution", "kind": "track", "name": token}.
    void TrackEvent(std::string_view token) override;

private:
    EventsLog& log_;
};

}  // namespace pelmora
