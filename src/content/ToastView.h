// Shows the toast card while its animator plays the shown state.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace pelmora {

class Animator;
class GameObject;

/// Sits beside the Animator that UIManager.toastAnimator triggers with "Toast"; the card is visible for
/// as long as the state kShownState plays.
class ToastView : public Component {
  public:
    static constexpr const char* kShownState = "Shown";

    Ref<Animator> animator;
    Ref<GameObject> card;

  protected:
    void LateUpdate() override;
};

}  // namespace pelmora
