/*
 * Steps the claim panel through the eras on a timer and asks ClaimRenderHelper to draw each one.
 * Opening the panel shows era 0 at once, Update then moves one era per step and turns round at
 * either end, and closing stops the stepping and has the rig removed.
 */
#include "ui/ClaimPackRenderManager.h"

#include "platform/core/Time.h"
#include "platform/ui/Slider.h"
#include "ui/ClaimRenderHelper.h"

#include <algorithm>

namespace pelmora {

void ClaimPackRenderManager::OnClaimPanelOpened(GirlType girlType) {
    currentGirlType = girlType;
    currentEra = 0;
    isEraChangeAutomatic = true;
    isEraGoingUp = true;
    if (ClaimRenderHelper::Instance) ClaimRenderHelper::Instance->OnClaimPack(girlType, 0);
}

void ClaimPackRenderManager::OnClaimPanelClosed() {
    isEraChangeAutomatic = false;
    currentEra = 0;
    isEraGoingUp = true;
    if (ClaimRenderHelper::Instance) ClaimRenderHelper::Instance->OnClose();
}

void ClaimPackRenderManager::Update() {
    if (!isEraChangeAutomatic) return;
    const int next = isEraGoingUp ? currentEra + 1 : currentEra - 1;
    // Time is added before the slider is drawn, so the slider already includes this frame.
    timer += Time::deltaTime();
    ShowSliderPosition(next);
    // The last era is held for 3 seconds and the others for 1.5, as long as the fields keep their
    // initial values.
    timePerEra = currentEra == maxEra ? timePerEraMax : timePerEraRegular;
    if (timer <= timePerEra) return;
    timer = 0.0f;
    currentEra = next;
    // Turning at the ends keeps next within 0 to maxEra: after reaching 11 the following target is
    // 10, and after reaching 0 it is 1.
    if (currentEra == maxEra) {
        isEraGoingUp = false;
    } else if (currentEra == 0) {
        isEraGoingUp = true;
    }
    if (ClaimRenderHelper::Instance) ClaimRenderHelper::Instance->OnClaimPack(currentGirlType, currentEra);
}

void ClaimPackRenderManager::ShowSliderPosition(int next) {
    Slider* slider = eraTimeImage.Get();
    if (!slider) return;
    // The step length of the previous frame; before the first step there is none, which counts as done.
    const float progress = timePerEra > 0.0f ? std::clamp(timer / timePerEra, 0.0f, 1.0f) : 1.0f;
    // Works in both directions because next - currentEra is 1 or -1. A quarter of the way from era
    // 8 down to 7 gives 7.75.
    slider->SetValue(static_cast<float>(currentEra) + static_cast<float>(next - currentEra) * progress);
}

}  // namespace pelmora
