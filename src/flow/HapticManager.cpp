/*
 * Ties one handler to both the level-advance and the level-restart event, so either one plays the
 * selection preset. Start subscribes and sets subscribed_, and OnDestroy undoes the subscription
 * only when that flag is set.
 */
#include "flow/HapticManager.h"

#include "flow/EventManager.h"
#include "platform/haptics/Haptics.h"

namespace pelmora {

void HapticManager::ActivateHaptic(HapticPreset hapticType) {
    Haptics::Play(hapticType);
}

void HapticManager::Start() {
    // Only the registered instance subscribes; a second copy listening too would play the preset
    // twice per event.
    if (Instance != this || !EventManager::Instance) return;
    EventManager::Instance->OnLevelAdvance.Subscribe(this, &HapticManager::OnLevelAdvanceRetry);
    EventManager::Instance->OnLevelRestart.Subscribe(this, &HapticManager::OnLevelAdvanceRetry);
    subscribed_ = true;
}

void HapticManager::OnDestroy() {
    if (subscribed_ && EventManager::Instance) {
        EventManager::Instance->OnLevelAdvance.Unsubscribe(this, &HapticManager::OnLevelAdvanceRetry);
        EventManager::Instance->OnLevelRestart.Unsubscribe(this, &HapticManager::OnLevelAdvanceRetry);
    }
    Singleton::OnDestroy();
}

void HapticManager::OnLevelAdvanceRetry() {
    ActivateHaptic(HapticPreset::Selection);
}

}  // namespace pelmora
