#include "services/OutsideServices.h"

#include "platform/core/Debug.h"
#include "platform/storage/PersistentFiles.h"
#include "services/EventsLog.h"
#include "services/LocalAds.h"
#include "services/LocalAnalytics.h"
#include "services/LocalAttribution.h"
#include "services/LocalMobileAnalytics.h"
#include "services/LocalRemoteSettings.h"
#include "services/LocalStoreReview.h"

namespace pelmora {
namespace {

// Member order matters. The services keep references to events, and ads also to impressions, so
// both must be declared before their users: members are built in this order and destroyed in
// reverse.
struct ServiceSet {
    EventsLog events;
    LocalRemoteSettings remote;
    std::unique_ptr<AnalyticsService> analytics;
    std::unique_ptr<AttributionService> attribution;
    std::unique_ptr<MobileAnalyticsService> mobileAnalytics;
    std::unique_ptr<StoreReviewService> storeReview;
    MulticastEvent<const ImpressionData&> impressions;
    LocalAds ads{events, impressions};

    ServiceSet()
        : analytics(std::make_unique<LocalAnalytics>(events)),
          attribution(std::make_unique<LocalAttribution>(events)),
          mobileAnalytics(std::make_unique<LocalMobileAnalytics>(events)),
          storeReview(std::make_unique<LocalStoreReview>(events)) {}
};

// A function-local static is created on first use, so it is ready even for calls made during
// static initialisation.
std::unique_ptr<ServiceSet>& Slot() {
    static std::unique_ptr<ServiceSet> set;
    return set;
}

ServiceSet& Set() {
    auto& set = Slot();
    if (!set) set = std::make_unique<ServiceSet>();
    return *set;
}

}  // namespace

void OutsideServices::InstallLocal(const LocalServicesOptions& options) {
    Slot() = std::make_unique<ServiceSet>();
    ServiceSet& set = *Slot();
    set.events.SetCapture(options.captureEvents);
    set.events.Open(options.eventsFile);
    set.ads.SetMode(options.adsMode);
    if (options.remoteConfigFile.empty()) return;
    if (!set.remote.Load(options.remoteConfigFile) && options.remoteConfigRequired &&
        PersistentFiles::Absent(options.remoteConfigFile)) {
        Debug::LogWarning("The remote settings file " + options.remoteConfigFile.string() +
                          " does not exist; every remote setting takes its default");
    }
}

void OutsideServices::Reset() {
    // The next accessor call builds a fresh default set, without the options given to
    // InstallLocal.
    Slot().reset();
}

RemoteSettingsService& OutsideServices::RemoteSettings() {
    return Set().remote;
}
AnalyticsService& OutsideServices::Analytics() {
    return *Set().analytics;
}
AttributionService& OutsideServices::Attribution() {
    return *Set().attribution;
}
MobileAnalyticsService& OutsideServices::MobileAnalytics() {
    return *Set().mobileAnalytics;
}
StoreReviewService& OutsideServices::StoreReview() {
    return *Set().storeReview;
}
AdsService& OutsideServices::Ads() {
    return Set().ads;
}
LocalAds* OutsideServices::LocalAdsService() {
    return &Set().ads;
}
EventsLog& OutsideServices::Events() {
    return Set().events;
}
LocalRemoteSettings* OutsideServices::LocalRemote() {
    return &Set().remote;
}
MulticastEvent<const ImpressionData&>& OutsideServices::ImpressionTracked() {
    return Set().impressions;
}

}  // namespace pelmora
