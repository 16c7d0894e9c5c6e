#include "ui/UIManager.h"

#include "flow/EventManager.h"
#include "platform/tween/TweenManager.h"
#include "services/RemoteConfigManager.h"

#include <utility>

namespace pelmora {

void UIManager::Awake() {
    if (isSingleton) ClaimInstance();
}

void UIManager::Start() {
    if (isSingleton && Instance != this) return;  // a duplicate on its way out
    EventManager& hub = *EventManager::Instance;
    // Each subscription here needs its counterpart in OnDestroy, or the hub would go on calling a
    // destroyed object. Advancing and restarting share one handler, since both just close whatever
    // the last level left open.
    hub.OnLevelWon.Subscribe(this, &UIManager::OnLevelWon);
    hub.OnLevelLose.Subscribe(this, &UIManager::OnLevelFail);
    hub.OnLevelAdvance.Subscribe(this, &UIManager::OnLevelAdvanceRetry);
    hub.OnLevelRestart.Subscribe(this, &UIManager::OnLevelAdvanceRetry);
    hub.OnLevelLoad.Subscribe(this, &UIManager::OnLevelLoad);
    hub.OnIncrementalPurchase.Subscribe(this, &UIManager::IncrementalPurchaseCallback);
    // Tells OnDestroy that there is something to undo; a duplicate that left Start early never
    // sets it.
    subscribed_ = true;
    // Read once at start, so a remote value that changes later has no effect on this object.
    // Without the manager both fields keep their initial values.
    if (RemoteConfigManager* remote = RemoteConfigManager::Instance) {
        canShowUIMultiplier = remote->GetShowMultiplierMiniGame();
        interstitialPlacement = static_cast<InterstitialPlacement>(remote->GetInterstitialPosition());
    }
    UpdateVibrationAndSoundIcons();
}

void UIManager::Update() {
    if (canMoveUIMultiplyIndicator) needle_.MoveUIMultiplyIndicator();
}

void UIManager::OnDestroy() {
    // The event manager may already be gone when everything is torn down, so it is checked again
    // before unsubscribing.
    if (subscribed_ && EventManager::Instance) {
        EventManager& hub = *EventManager::Instance;
        hub.OnLevelWon.Unsubscribe(this, &UIManager::OnLevelWon);
        hub.OnLevelLose.Unsubscribe(this, &UIManager::OnLevelFail);
        hub.OnLevelAdvance.Unsubscribe(this, &UIManager::OnLevelAdvanceRetry);
        hub.OnLevelRestart.Unsubscribe(this, &UIManager::OnLevelAdvanceRetry);
        hub.OnLevelLoad.Unsubscribe(this, &UIManager::OnLevelLoad);
        hub.OnIncrementalPurchase.Unsubscribe(this, &UIManager::IncrementalPurchaseCallback);
    }
    Singleton::OnDestroy();
}

// Panels, heads-up texts, the curtain and the level events.

void UIManager::OpenPanel(PanelNames panelName, bool closeOtherPanels) {
    panels_.OpenPanel(panelName, closeOtherPanels);
}

void UIManager::OpenPanel(const std::vector<PanelNames>& names, bool closeOtherPanels) {
    panels_.OpenPanel(names, closeOtherPanels);
}

void UIManager::OpenPanel(PanelNames name, bool closeOtherPanels, float delay) {
    panels_.OpenPanel(name, closeOtherPanels, delay);
}

void UIManager::OpenPanel(PanelNames panelName) {
    panels_.OpenPanel(panelName);
}

void UIManager::ClosePanel(PanelNames panelName) {
    panels_.ClosePanel(panelName);
}

void UIManager::CloseAllPanels() {
    panels_.CloseAllPanels();
}

std::vector<PanelNames> UIManager::OpenPanels() const {
    return panels_.OpenPanels();
}

void UIManager::UpdateCoinsAmount() {
    panels_.UpdateCoinsAmount();
}

void UIManager::UpdateLevelText() {
    panels_.UpdateLevelText();
}

void UIManager::SetupLoading() {
    UpdateLevelText();
}

void UIManager::CoinIncreaseAnimation() {
    panels_.CoinIncreaseAnimation();
}

void UIManager::CloseScene() {
    panels_.CloseScene();
}

void UIManager::OpenScene() {
    panels_.OpenScene();
}

void UIManager::OnLevelStart(int /*level*/) {
    panels_.OnLevelStart();
}

void UIManager::OnLevelFail(int /*level*/) {
    panels_.OnLevelFail();
}

void UIManager::OnLevelAdvanceRetry() {
    panels_.OnLevelAdvanceRetry();
}

void UIManager::OnLevelLoad() {
    panels_.OnLevelLoad();
}

void UIManager::IncrementalPurchaseCallback(IncrementalType /*type*/) {
    panels_.IncrementalPurchaseCallback();
}

void UIManager::CloseLevelWonAnimation() {
    panels_.CloseLevelWonAnimation();
}

// The payout.

void UIManager::GiveMoney(int amount, std::function<void()> dollarsGivenCallback, int defaultAccumulated) {
    payout_.GiveMoney(amount, std::move(dollarsGivenCallback), defaultAccumulated);
}

void UIManager::CreateUISpaceDollars(int count, std::function<void()> dollarsGivenCallback) {
    payout_.CreateUISpaceDollars(count, std::move(dollarsGivenCallback));
}

GameObject* UIManager::CreateSingleSpaceDollar(int screenWidth, int screenHeight) {
    return payout_.CreateSingleSpaceDollar(screenWidth, screenHeight);
}

// The won flow.

void UIManager::OnLevelWon(int /*level*/) {
    wonFlow_.OnLevelWon();
}

void UIManager::OnProgression() {
    wonFlow_.OnProgression();
}

void UIManager::OpenProgression() {
    wonFlow_.OpenProgression();
}

void UIManager::CloseProgression() {
    wonFlow_.CloseProgression();
}

void UIManager::OpenProgressionClaimPanel() {
    wonFlow_.OpenProgressionClaimPanel();
}

void UIManager::CloseProgressionClaimPanel() {
    wonFlow_.CloseProgressionClaimPanel();
}

void UIManager::OnProgressionUnlocked() {
    TweenManager::Instance().Restart(UNLOCKED_OPEN);
}

void UIManager::OnProgressionStillLocked() {
    TweenManager::Instance().Restart(LOCKED_OPEN);
}

void UIManager::OpenGameWon() {
    wonFlow_.OpenGameWon();
}

void UIManager::UnlockedProgressNextButtonClicked() {
    wonFlow_.UnlockedProgressNextButtonClicked();
}

void UIManager::UnlockedProgressSimpleNextButtonClicked() {
    wonFlow_.UnlockedProgressSimpleNextButtonClicked();
}

void UIManager::NextLevelSimpleClicked() {
    wonFlow_.NextLevelSimpleClicked();
}

void UIManager::NextLevelRewardedClicked() {
    wonFlow_.NextLevelRewardedClicked();
}

const std::function<void()>& UIManager::GetGameWonUIAction() {
    return wonFlow_.GetGameWonUIAction();
}

// The needle and the adverts.

void UIManager::SetupGameWon() {
    needle_.SetupGameWon();
}

void UIManager::ShowUIMultiplier() {
    needle_.ShowUIMultiplier();
}

void UIManager::HideUIMultiplier() {
    needle_.HideUIMultiplier();
}

int UIManager::MultiplierAt(float needleX) {
    return UINeedleAndAdverts::MultiplierAt(needleX);
}

void UIManager::ShowRewarded(const Reward& reward) {
    needle_.ShowRewarded(reward);
}

// The upgrades and the settings.

void UIManager::UpdateIncrementalButtons() {
    upgrades_.UpdateIncrementalButtons();
}

void UIManager::UpdateIncrementalButtonTexts() {
    upgrades_.UpdateIncrementalButtonTexts();
}

void UIManager::UpdateIncrementalIncomeFunctionality() {
    upgrades_.UpdateIncrementalIncomeFunctionality();
}

void UIManager::UpdateIncrementalYearFunctionality() {
    upgrades_.UpdateIncrementalYearFunctionality();
}

void UIManager::IncrementalYearButtonPurchaseClicked() {
    upgrades_.PurchaseIncremental(IncrementalType::Year);
}

void UIManager::IncrementalIncomeButtonPurchaseClicked() {
    upgrades_.PurchaseIncremental(IncrementalType::Income);
}

void UIManager::IncrementalYearButtonRewardedClicked() {
    upgrades_.RewardIncremental(IncrementalType::Year);
}

void UIManager::IncrementalIncomeButtonRewardedClicked() {
    upgrades_.RewardIncremental(IncrementalType::Income);
}

void UIManager::ToggleVibration() {
    upgrades_.ToggleVibration();
}

void UIManager::ToggleSound() {
    upgrades_.ToggleSound();
}

void UIManager::UpdateVibrationAndSoundIcons() {
    upgrades_.UpdateVibrationAndSoundIcons();
}

}  // namespace pelmora
