/*
 * Matches the card's active flag to the animator's current state late in the frame, switching it
 * just on a change.
 */
#include "content/ToastView.h"

#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"

namespace pelmora {

void ToastView::LateUpdate() {
    if (!animator || !card) return;
    const bool shown = animator->GetCurrentStateInfo(0).IsName(kShownState);
    if (card->activeSelf() != shown) card->SetActive(shown);
}

}  // namespace pelmora
