/*
 * Copies five milestone tokens out of the service settings on waking, then reacts to level starts
 * by sending the token that belongs to the level. The tokens are read once, so OnLevelStart works
 * from the members and never goes back to the settings. Levels other than the five leave without a
 * log or an event.
 */
#include "services/AdjustManager.h"

#include "flow/EventManager.h"
#include "platform/core/Debug.h"
#include "services/AttributionService.h"
#include "services/OutsideServices.h"
#include "services/ServiceSettings.h"

namespace pelmora {

void AdjustManager::Awake() {
    if (!ClaimInstance()) return;
    const AttributionTokens tokens = ServiceSettings::Load().attribution;
    lvl_10 = tokens.lvl_10;
    lvl_20 = tokens.lvl_20;
    lvl_30 = tokens.lvl_30;
    lvl_40 = tokens.lvl_40;
    lvl_50 = tokens.lvl_50;
}

void AdjustManager::Start() {
    // A duplicate that failed ClaimInstance must not subscribe, or each milestone would be sent
    // twice.
    if (Instance != this) return;
    EventManager::Instance->OnLevelStart.Subscribe(this, &AdjustManager::OnLevelStart);
    subscribed_ = true;
}

void AdjustManager::OnDestroy() {
    // The hub may already be gone at shutdown, and a duplicate never subscribed, so both are
    // checked.
    if (subscribed_ && EventManager::Instance)
        EventManager::Instance->OnLevelStart.Unsubscribe(this, &AdjustManager::OnLevelStart);
    Singleton::OnDestroy();
}

void AdjustManager::OnLevelStart(int level) {
    const std::string* token = nullptr;
    switch (level) {
        case 10:
            token = &lvl_10;
            break;
        case 20:
            token = &lvl_20;
            break;
        case 30:
            token = &lvl_30;
            break;
        case 40:
            token = &lvl_40;
            break;
        case 50:
            token = &lvl_50;
            break;
        default:
            return;
    }
    // With an empty lvl_20, level 20 logs this warning and sends nothing.
    if (token->empty()) {
        Debug::LogWarning("No attribution token for level " + std::to_string(level) +
                          " in data/services.json; the milestone is not sent");
        return;
    }
    OutsideServices::Attribution().TrackEvent(*token);
}

}  // namespace pelmora
