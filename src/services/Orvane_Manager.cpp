/*
 * Reports level progress, coin movements and named events to the analytics service. Start
 * subscribes to the level events of EventManager and OnDestroy undoes it; the other reports are
 * called directly by game code. Named events all pass through Custom, which adds the current
 * level. The service is fetched anew for each report, so replacing the installed services needs no
 * change here.
 */
#include "services/Orvane_Manager.h"

#include "flow/EventManager.h"
#include "flow/GameManager.h"
#include "platform/core/Debug.h"
#include "services/AnalyticsService.h"
#include "services/OutsideServices.h"
#include "services/RemoteConfigManager.h"
#include "services/TrasactionSource.h"

#include <algorithm>

namespace pelmora {
namespace {

// Level and coins fall back to 0 when no GameManager exists, so a report can still be sent.
int CurrentLevel() {
    return GameManager::Instance ? GameManager::Instance->level : 0;
}
long CurrentCoins() {
    return GameManager::Instance ? GameManager::Instance->GetCurrentCoinAmount() : 0;
}
AnalyticsService& Service() {
    return OutsideServices::Analytics();
}

AnalyticsParameters GirlTypeParameter(const std::string& girlType) {
    return AnalyticsParameters().Add("girl_type", girlType);
}

}  // namespace

void Orvane_Manager::Start() {
    // If a duplicate went on, the opening balance would be sent again and every level event
    // reported twice.
    if (Instance != this) return;  // a duplicate is on its way out
    // A movement of 0 that records the coin balance at start. EventManager must already exist for
    // the subscriptions that follow.
    Service().Transaction(CurrencyType::DOLLAR, CurrentLevel(), 0, CurrentCoins(), "initial");
    EventManager& hub = *EventManager::Instance;
    hub.OnLevelWon.Subscribe(this, &Orvane_Manager::OnLevelPass);
    hub.OnLevelLose.Subscribe(this, &Orvane_Manager::OnLevelFail);
    hub.OnLevelStart.Subscribe(this, &Orvane_Manager::OnLevelStart);
    subscribed_ = true;
}

void Orvane_Manager::OnDestroy() {
    // A duplicate that left Start early has nothing to undo, and at shutdown the EventManager may
    // already be gone.
    if (subscribed_ && EventManager::Instance) {
        EventManager& hub = *EventManager::Instance;
        hub.OnLevelWon.Unsubscribe(this, &Orvane_Manager::OnLevelPass);
        hub.OnLevelLose.Unsubscribe(this, &Orvane_Manager::OnLevelFail);
        hub.OnLevelStart.Unsubscribe(this, &Orvane_Manager::OnLevelStart);
    }
    Singleton::OnDestroy();
}

// The event's own level goes only to the debug log; the report takes GameManager's level. The pass
// and fail handlers work the same way.
void Orvane_Manager::OnLevelStart(int level) {
    Debug::LogDebug("Orvane Level Start" + std::to_string(level));
    Service().LevelStarted(CurrentLevel());
}

void Orvane_Manager::OnLevelPass(int level) {
    Debug::LogDebug("Orvane Level Pass" + std::to_string(level));
    Service().LevelCompleted(CurrentLevel());
}

void Orvane_Manager::OnLevelFail(int level) {
    Debug::LogDebug("Orvane Level Fail" + std::to_string(level));
    Service().LevelFailed(CurrentLevel());
}

// The balance is read during this call, so it includes the movement only if the coins were changed
// beforehand. With 100 coins and 30 spent first, the report carries -30 and 70.
void Orvane_Manager::CompleteTransaction(long amount, TransactionSourceType transactionSourceType) {
    Service().Transaction(CurrencyType::DOLLAR, CurrentLevel(), amount, CurrentCoins(),
                          TrasactionSource::ForType(transactionSourceType));
}

void Orvane_Manager::Custom(const std::string& name, const AnalyticsParameters& parameters) {
    Service().CustomEvent(name, CurrentLevel(), parameters);
}

// The button name itself becomes the event name, so renaming a button in a caller starts a
// separate event.
void Orvane_Manager::UIActionEvent(const std::string& buttonName) {
    Custom(buttonName, {});
}

void Orvane_Manager::ClaimMiniGameEvent(const std::string& buttonName, int multiply) {
    Custom(buttonName, AnalyticsParameters().Add("multiply_amount", multiply));
}

// Joins both parts into the event name: "coins" and "shown" give "coins_shown", so each outcome is
// counted as its own event.
void Orvane_Manager::RewardedEvent(const std::string& rewardName, const std::string& result) {
    Custom(rewardName + "_" + result, {});
}

void Orvane_Manager::InterstitialEvent(const std::string& interstitialName) {
    // Without a RemoteConfigManager the position is 0, the value of
    // InterstitialPlacement::AfterCoins.
    const int position =
        RemoteConfigManager::Instance ? RemoteConfigManager::Instance->GetInterstitialPosition() : 0;
    Custom("int_" + interstitialName, AnalyticsParameters().Add("interstitial_position", position));
}

void Orvane_Manager::BannerTappedEvent() {
    Custom("banner_ad_tapped", {});
}

void Orvane_Manager::GirlTypeDecisionEvent(const std::string& girlType) {
    Custom("girl_type_selected", GirlTypeParameter(girlType));
}

void Orvane_Manager::GirlTypeDecisionGatesSelectedEvent(const std::string& leftGirlDoor,
                                                        const std::string& rightGirlDoor,
                                                        const std::string& girlTypeSelected) {
    // Sorting the doors gives one event name per pair, whichever side each was on: left "B" and
    // right "A" give "girl_type_selected_A_B", as does the reverse. The comparison is by character
    // code, so upper and lower case differ. Two equal doors simply repeat the name.
    const std::string& first = std::min(leftGirlDoor, rightGirlDoor);
    const std::string& second = std::max(leftGirlDoor, rightGirlDoor);
    const std::string name = "girl_type_selected_" + first + "_" + second;
    Debug::LogDebug(name + "->" + girlTypeSelected);
    Custom(name, GirlTypeParameter(girlTypeSelected));
}

void Orvane_Manager::GameEndMultiplierReached(int multiplier) {
    Custom("game_end_multiplier_reached", AnalyticsParameters().Add("multiplier", multiplier));
}

// The level's key is built from the event name: "speed" sends "speed_level" beside "price" and
// "left_budget". Changing the name therefore changes a parameter key as well.
void Orvane_Manager::CustomTransactionEvent(const std::string& name, float price, int leftBudget,
                                            int incrementalLevel) {
    Custom(name, AnalyticsParameters()
                     .Add("price", static_cast<double>(price))
                     .Add("left_budget", leftBudget)
                     .Add(name + "_level", incrementalLevel));
}

void Orvane_Manager::GirlTypeEarned(const std::string& girlType) {
    Custom("girl_type_earned", GirlTypeParameter(girlType));
}

void Orvane_Manager::GirlTypeSkipped(const std::string& girlType) {
    Custom("girl_type_skipped", GirlTypeParameter(girlType));
}

void Orvane_Manager::IncrementalRewardedWatched(IncrementalType incrementalType, int incrementalLevel) {
    Custom("rw_incremental_rewarded",
           AnalyticsParameters()
               .Add("incremental_level", incrementalLevel)
               .Add("incremental_type", std::string(IncrementalTypeName(incrementalType))));
}

// Takes the enum and converts it to text, so the value goes out under the same "girl_type" key
// that the text-based events use.
void Orvane_Manager::GirlLastClothUnlocked(GirlType girlType) {
    Custom("last_cloth_unlocked", GirlTypeParameter(std::string(GirlTypeName(girlType))));
}

}  // namespace pelmora
