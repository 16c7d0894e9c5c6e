// The mobile attribution service: events tracked by the tokens it issued for this app.
#pragma once

#include <string_view>

namespace pelmora {

class AttributionService {
public:
    virtual ~AttributionService() = default;
    virtual void TrackEvent(std::string_view token) = 0;
};

}  // namespace pelmora
