/*
 * Starts the analytics dependency check on waking and subscribes to advert impressions, each of
 * which is passed on as two events with the same parameters. The subscription does not wait for
 * the check to finish, so an impression can arrive before it has. Only the instance that got past
 * the duplicate test subscribes, and subscribed_ records that for OnDestroy.
 */
#include "services/ControllerFirebase.h"

#include "platform/core/Debug.h"
#include "services/MobileAnalyticsService.h"
#include "services/OutsideServices.h"
#include "services/ServiceSettings.h"

#include <string>

namespace pelmora {

void ControllerFirebase::Awake() {
    // A duplicate leaves here before the check and the subscription, so neither happens twice.
    if (Instance && Instance != this) {
        gameObject().SetActive(false);
        engine().Destroy(gameObject());
        return;
    }
    ClaimInstance();
    // Captured by value below, since the continuation can run after Awake has returned.
    const std::string appId = ServiceSettings::Load().mobileAnalytics.appId;
    // The continuation may run on a worker thread: it only switches collection on, logs and initialises.
    OutsideServices::MobileAnalytics().CheckAndFixDependenciesAsync([appId](DependencyStatus status) {
        MobileAnalyticsService& service = OutsideServices::MobileAnalytics();
        service.SetAnalyticsCollectionEnabled(true);
        // Collection is switched on whatever the status, but the default instance is requested
        // only when the dependencies are available.
        if (status == DependencyStatus::Available) {
            service.DefaultInstance();
            Debug::LogDebug("Mobile analytics ready for app " + appId);
        } else {
            Debug::LogError("Could not resolve all Firebase dependencies: " +
                            std::string(DependencyStatusName(status)));
        }
    });
    OutsideServices::ImpressionTracked().Subscribe(this, &ControllerFirebase::OnImpressionTrackedEvent);
    subscribed_ = true;
}

void ControllerFirebase::OnDestroy() {
    if (subscribed_)
        OutsideServices::ImpressionTracked().Unsubscribe(this, &ControllerFirebase::OnImpressionTrackedEvent);
    Singleton::OnDestroy();
}

void ControllerFirebase::OnImpressionTrackedEvent(const ImpressionData& impressionData) {
    // Revenue goes out as "value" with the currency fixed to USD; no conversion is done here.
    const std::vector<MobileAnalyticsParameter> parameters = {
        {"ad_platform", std::string("ironSource")}, {"ad_source", impressionData.adNetwork},
        {"ad_unit_name", impressionData.adUnit},    {"ad_format", impressionData.instanceName},
        {"value", impressionData.revenue},          {"currency", std::string("USD")},
        {"precision", impressionData.precision},
    };
    MobileAnalyticsService& service = OutsideServices::MobileAnalytics();
    // Both events carry the full revenue: an impression worth 0.02 is logged as 0.02 twice, so
    // adding the two together would count 0.04.
    service.LogEvent("ad_impression", parameters);
    service.LogEvent("custom_ad_impression", parameters);
}

}  // namespace pelmora
