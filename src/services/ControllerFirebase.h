// Sets up the mobile analytics service and forwards every advert impression to it as two events.
#pragma once

#include "platform/core/Singleton.h"
#include "services/ImpressionData.h"

namespace pelmora {

/// Persistent. A duplicate deactivates its object before destroying it.
class ControllerFirebase : public Singleton<ControllerFirebase> {
  public:
    /// Logs "ad_impression" and "custom_ad_impression" with the seven impression parameters.
    void OnImpressionTrackedEvent(const ImpressionData& impressionData);

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    bool subscribed_ = false;
};

}  // namespace pelmora
