// Where the game reaches the outside services: remote settings, analytics, attribution, mobile analytics,
// the store review, the ads service and the mediation network's impression feed.
#pragma once

#include "flow/MulticastEvent.h"
#include "services/AdsMode.h"
#include "services/ImpressionData.h"

#include <filesystem>
#include <memory>

namespace pelmora {

class AdsService;
class AnalyticsService;
class AttributionService;
class EventsLog;
class LocalAds;
class LocalRemoteSettings;
class MobileAnalyticsService;
class RemoteSettingsService;
class StoreReviewService;

/// Where the local services read and write.
struct LocalServicesOptions {
    std::filesystem::path remoteConfigFile;  ///< empty: no remote values
    bool remoteConfigRequired = false;       ///< a missing remote config file is logged (given explicitly)
    std::filesystem::path eventsFile;        ///< empty: reports are not written to a file
    bool captureEvents = false;              ///< keep the reports in memory (tests)
    AdsMode adsMode = AdsMode::Fill;         ///< what the ads stand-in answers
};

/// One set of services for the process. Until InstallLocal runs, the accessors give local services
/// without files. Main thread only.
class OutsideServices {
  public:
    /// Replaces every service by the local implementations.
    static void InstallLocal(const LocalServicesOptions& options);
    /// Drops every service (the next access installs empty local ones).
    static void Reset();

    static RemoteSettingsService& RemoteSettings();
    static AnalyticsService& Analytics();
    static AttributionService& Attribution();
    static MobileAnalyticsService& MobileAnalytics();
    static StoreReviewService& StoreReview();
    static AdsService& Ads();
    /// The local ads stand-in when it is the one installed (its card drives and shows it).
    static LocalAds* LocalAdsService();
    static EventsLog& Events();
    /// The local remote settings when they are the ones installed (tests set values through it).
    static LocalRemoteSettings* LocalRemote();

    /// Raised by the mediation network for every advert impression.
    static MulticastEvent<const ImpressionData&>& ImpressionTracked();
};

}  // namespace pelmora
