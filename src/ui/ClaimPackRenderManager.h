// The claim panel's tour through the eras: each era shown for a while, up to the last and back down,
// with a slider gliding toward the next era.
#pragma once

#include "flow/GirlType.h"
#include "age/TransformationSteps.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace pelmora {

class Slider;

/// On the interface. The tour runs 0, 1, ..., 11, 10, ..., 0, 1, ... while the claim panel is open.
class ClaimPackRenderManager : public Component {
  public:
    Ref<Slider> eraTimeImage;
    bool isEraChangeAutomatic = false;
    int currentEra = 0;
    int maxEra = kLastTransformationStep;
    float timePerEra = 0.0f;  ///< seconds of the current era step
    float timePerEraRegular = 1.5f;
    float timePerEraMax = 3.0f;
    float timer = 0.0f;
    bool isEraGoingUp = true;
    GirlType currentGirlType = GirlType::Princess;

    /// Starts the tour of the type at era 0 going up (timer and step length carry on).
    void OnClaimPanelOpened(GirlType girlType);
    /// Stops the tour and removes the render.
    void OnClaimPanelClosed();

  protected:
    void Update() override;

  private:
    void ShowSliderPosition(int next);
};

}  // namespace pelmora
