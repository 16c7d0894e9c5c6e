// Fades, locks or lets the pointer through a whole subtree of interface elements at once.
#pragma once

#include "platform/core/Component.h"

namespace pelmora {

/// Applies to its object and everything below it (nested groups multiply alpha and combine the flags).
/// A disabled group has no effect.
class CanvasGroup : public Component {
  public:
    /// 0 (invisible) to 1, multiplied into every element's alpha below.
    float alpha = 1.0f;
    /// False: buttons and sliders below do not react (they show their disabled look).
    bool interactable = true;
    /// False: elements below are not hit by the pointer (it reaches what lies behind them).
    bool blocksRaycasts = true;

  protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace pelmora
