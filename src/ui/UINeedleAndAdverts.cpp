#include "ui/UINeedleAndAdverts.h"

#include "flow/Utility.h"
#include "platform/animation/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "flow/Reward.h"
#include "services/AdManager.h"
#include "ui/UIHelpers.h"
#include "ui/UIManager.h"
#include "ui/MultiplierBand.h"

#include <cmath>

namespace pelmora {

using UIHelpers::kCoinIcon;
using UIHelpers::MultipliedCoins;
using UIHelpers::SetText;

void UINeedleAndAdverts::SetupGameWon() {
    // Any multiple of a result of 0 is 0: no video is offered for it.
    const bool worthAVideo = MultipliedCoins() > 0;
    if (ui_.rewardedClaimButton) ui_.rewardedClaimButton->gameObject().SetActive(worthAVideo);
    if (!worthAVideo) {
        ui_.canMoveUIMultiplyIndicator = false;
        if (ui_.rewarded3XIndicator) ui_.rewarded3XIndicator->SetActive(false);
        if (ui_.UIMultiplier) ui_.UIMultiplier->SetActive(false);
    } else if (ui_.canShowUIMultiplier) {
        ShowUIMultiplier();
    } else {
        HideUIMultiplier();
    }
    SetRewardedCoins();
    SetText(ui_.normalWonCoins, Utility::FormatBigNumbers(MultipliedCoins()) + kCoinIcon);
}

void UINeedleAndAdverts::SetRewardedCoins() {
    shownRewardedAmount_ = ui_.UIMultiplyAmount;
    // Composed in a kept buffer (the number itself fits a short string): the needle's band changes
    // rewrite the label without allocating.
    rewardedCoinsText_.clear();
    rewardedCoinsText_ +=
        Utility::FormatBigNumbers(UIHelpers::Times(MultipliedCoins(), ui_.UIMultiplyAmount));
    rewardedCoinsText_ += kCoinIcon;
    SetText(ui_.rewardedCoins, rewardedCoinsText_);
}

void UINeedleAndAdverts::ShowUIMultiplier() {
    ui_.canMoveUIMultiplyIndicator = true;
    if (ui_.rewarded3XIndicator) ui_.rewarded3XIndicator->SetActive(false);
    if (ui_.UIMultiplier) ui_.UIMultiplier->SetActive(true);
}

void UINeedleAndAdverts::HideUIMultiplier() {
    if (ui_.rewarded3XIndicator) ui_.rewarded3XIndicator->SetActive(true);
    if (ui_.UIMultiplier) ui_.UIMultiplier->SetActive(false);
}

int UINeedleAndAdverts::MultiplierAt(float needleX) {
    return MultiplierOfBands(needleX);
}

void UINeedleAndAdverts::MoveUIMultiplyIndicator() {
    const float x =
        std::sin(Time::time() * ui_.uiMultiplierMoveSpeed) * ui_.uiMultiplierIndicatorRighMostPosition;
    RectTransform* needle = ui_.uiMultiplierIndicator.Get();
    if (needle) needle->SetAnchoredPosition({x, needle->anchoredPosition().y});
    ui_.UIMultiplyAmount = MultiplierAt(x);
    // The label depends on the band only: rewriting it every frame would allocate for nothing.
    if (ui_.UIMultiplyAmount != shownRewardedAmount_) SetRewardedCoins();
}

void UINeedleAndAdverts::ShowRewarded(const Reward& reward) {
    if (AdManager::Instance && AdManager::Instance->ShowRewardedVideo(reward)) return;
    if (ui_.toastAnimator) ui_.toastAnimator->SetTrigger("Toast");
    ui_.isNextButtonClicked = false;
    ui_.isProgressionButtonClicked = false;
    ui_.isIncrementalButtonClicked = false;
}

bool UINeedleAndAdverts::RewardedAvailable() {
    return AdManager::Instance && AdManager::Instance->CanShowRewarded();
}

void UINeedleAndAdverts::RequestInterstitial(InterstitialPlacement moment, InterstitialPlacement configured) {
    if (AdManager::Instance) AdManager::Instance->ShowInterstitialAt(moment, configured);
}

}  // namespace pelmora
