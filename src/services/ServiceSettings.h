// Configuration of the outside services (attribution tokens, mobile analytics set-up), from
// data/services.json.
#pragma once

#include "platform/storage/JsonRecords.h"

#include <string>

namespace pelmora {

/// The attribution event tokens issued for this app, one per level milestone.
struct AttributionTokens {
    std::string lvl_10;
    std::string lvl_20;
    std::string lvl_30;
    std::string lvl_40;
    std::string lvl_50;
};
PELMORA_JSON_RECORD(AttributionTokens, lvl_10, lvl_20, lvl_30, lvl_40, lvl_50);

/// What the mobile analytics service is set up with.
struct MobileAnalyticsSetup {
    std::string appId;
    std::string projectId;
};
PELMORA_JSON_RECORD(MobileAnalyticsSetup, appId, projectId);

/// The ads service: the app's key with the ad network, and the local stand-in's pace.
struct AdsSetup {
    std::string appKey;
    float initSeconds = 0.5f;    ///< real seconds before the stand-in reports that it is initialised
    float advertSeconds = 3.0f;  ///< real seconds a full-screen advert stays on screen
};
PELMORA_JSON_RECORD(AdsSetup, appKey, initSeconds, advertSeconds);

struct ServiceSettings {
    AttributionTokens attribution;
    MobileAnalyticsSetup mobileAnalytics;
    AdsSetup ads;

    /// The shipped settings (resource "services"); a missing or malformed file is logged and gives empty
    /// tokens, which the attribution manager then declines to send.
    static ServiceSettings Load();
};
PELMORA_JSON_RECORD(ServiceSettings, attribution, mobileAnalytics, ads);

}  // namespace pelmora
