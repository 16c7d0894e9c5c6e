#include "ui/UIUpgradesAndSettings.h"

#include "flow/GameManager.h"
#include "flow/HapticManager.h"
#include "flow/SoundManager.h"
#include "flow/Utility.h"
#include "platform/core/Debug.h"
#include "platform/math/ScalarMath.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "progression/IncrementalManager.h"
#include "flow/Reward.h"
#include "services/Orvane_Manager.h"
#include "services/TransactionSourceType.h"
#include "ui/UIHelpers.h"
#include "ui/UIManager.h"
#include "ui/UINeedleAndAdverts.h"

#include <cstdint>
#include <string>

namespace pelmora {

using UIHelpers::Report;
using UIHelpers::SetText;

/// One upgrade button and what its mode depends on.
struct UIUpgradesAndSettings::UpgradeButton {
    IncrementalType type;
    int price = 0;
    int otherPrice = 0;
    int level = 0;
    bool lastRewarded = false;
    Ref<Button> button;
    Ref<Image> images[3];  ///< main image, coin icon, video icon
    Ref<Text> texts[3];    ///< name, price, level
    void (UIManager::*purchase)() = nullptr;
    void (UIManager::*rewarded)() = nullptr;
};

UIUpgradesAndSettings::UpgradeButton UIUpgradesAndSettings::YearButton() {
    const IncrementalManager& upgrades = *IncrementalManager::Instance;
    return {IncrementalType::Year,
            upgrades.GetYearStartPrice(),
            upgrades.GetIncomePrice(),
            upgrades.GetYearLevel(),
            upgrades.isLastYearUpgradeRewared,
            ui_.incrementalYearButton,
            {ui_.incrementalYearImage, ui_.incremental_Year_DollarImage, ui_.incremental_Year_PlayImage},
            {ui_.incrementalYearName, ui_.incrementalYearPriceText, ui_.incrementalYearLevelText},
            &UIManager::IncrementalYearButtonPurchaseClicked,
            &UIManager::IncrementalYearButtonRewardedClicked};
}

UIUpgradesAndSettings::UpgradeButton UIUpgradesAndSettings::IncomeButton() {
    const IncrementalManager& upgrades = *IncrementalManager::Instance;
    return {
        IncrementalType::Income,
        upgrades.GetIncomePrice(),
        upgrades.GetYearStartPrice(),
        upgrades.GetIncomeLevel(),
        upgrades.isLastDudeIncomeUpgradeRewarded,
        ui_.incrementalDudeIncomeButton,
        {ui_.incrementalIncomeImage, ui_.incremental_Income_DollarImage, ui_.incremental_Income_PlayImage},
        {ui_.incrementalIncomeText, ui_.incrementalDudeIncomePriceText, ui_.incrementalDudeIncomeLevelText},
        &UIManager::IncrementalIncomeButtonPurchaseClicked,
        &UIManager::IncrementalIncomeButtonRewardedClicked};
}

void UIUpgradesAndSettings::UpdateIncrementalButtons() {
    if (!IncrementalManager::Instance || !GameManager::Instance) return;
    UpdateIncrementalButtonTexts();
    UpdateIncrementalIncomeFunctionality();
    UpdateIncrementalYearFunctionality();
}

void UIUpgradesAndSettings::UpdateIncrementalButtonTexts() {
    const IncrementalManager& upgrades = *IncrementalManager::Instance;
    SetText(ui_.incrementalYearPriceText, Utility::FormatBigNumbers(upgrades.GetYearStartPrice()));
    SetText(ui_.incrementalDudeIncomePriceText, Utility::FormatBigNumbers(upgrades.GetIncomePrice()));
    SetText(ui_.incrementalYearLevelText,
            "level " + std::to_string(ScalarMath::SaturatedInt(upgrades.GetYearLevel() + std::int64_t{1})));
    SetText(ui_.incrementalDudeIncomeLevelText,
            "level " + std::to_string(ScalarMath::SaturatedInt(upgrades.GetIncomeLevel() + std::int64_t{1})));
}

void UIUpgradesAndSettings::UpdateIncrementalIncomeFunctionality() {
    UpdateIncrementalFunctionality(IncomeButton());
}

void UIUpgradesAndSettings::UpdateIncrementalYearFunctionality() {
    UpdateIncrementalFunctionality(YearButton());
}

void UIUpgradesAndSettings::UpdateIncrementalFunctionality(const UpgradeButton& upgrade) {
    const int coins = GameManager::Instance->GetCurrentCoinAmount();
    const bool purchase = coins >= upgrade.price;
    const bool free = !purchase && coins < upgrade.otherPrice &&
                      IncrementalManager::Instance->lastIncrementalUpgrade == upgrade.type &&
                      UINeedleAndAdverts::RewardedAvailable() && !upgrade.lastRewarded && upgrade.level != 1;
    if (upgrade.images[1]) upgrade.images[1]->SetEnabled(!free);
    if (upgrade.images[2]) upgrade.images[2]->SetEnabled(free);
    const Color tint = purchase || free ? ui_.defaultColor : ui_.grayScaleColor;
    for (const Ref<Image>& image : upgrade.images)
        if (image) image->color = tint;
    for (const Ref<Text>& text : upgrade.texts)
        if (text) text->color = tint;
    SetText(upgrade.texts[1], free ? "Free" : Utility::FormatBigNumbers(upgrade.price));
    if (!upgrade.button) return;
    upgrade.button->interactable = purchase || free;
    if (!purchase && !free) return;
    upgrade.button->onClick.RemoveAllListeners();
    Ref<UIManager> self(&ui_);
    auto action = purchase ? upgrade.purchase : upgrade.rewarded;
    upgrade.button->onClick.AddListener([self, action] {
        if (self) (self.Get()->*action)();
    });
}

void UIUpgradesAndSettings::PurchaseIncremental(IncrementalType type) {
    GameManager* game = GameManager::Instance;
    IncrementalManager* upgrades = IncrementalManager::Instance;
    if (!game || !upgrades) return;
    const bool year = type == IncrementalType::Year;
    const int level = year ? upgrades->GetYearLevel() : upgrades->GetIncomeLevel();
    const int price = year ? upgrades->GetYearStartPrice() : upgrades->GetIncomePrice();
    const char* name = year ? "incremental_year" : "incremental_income";
    if (game->GetCurrentCoinAmount() < price) {
        Debug::LogWarning(std::string(name) + " upgrade costs " + std::to_string(price) +
                          " coins, the player has " + std::to_string(game->GetCurrentCoinAmount()) +
                          "; nothing bought");
        return;
    }
    game->coins = ScalarMath::SaturatedInt(std::int64_t{game->coins} - price);
    if (Orvane_Manager* analytics = Orvane_Manager::Instance) {
        analytics->CompleteTransaction(
            -price, year ? TransactionSourceType::IncrementalYear : TransactionSourceType::IncrementalIncome);
        analytics->CustomTransactionEvent(name, static_cast<float>(-price), game->coins, level - 1);
    }
    Report(std::string(name) + "_purchase_button_clicked");
    const Ref<Button>& button = year ? ui_.incrementalYearButton : ui_.incrementalDudeIncomeButton;
    if (button) button->onClick.RemoveAllListeners();
    if (year) {
        upgrades->IncreaseStartYear(false);
    } else {
        upgrades->IncreaseDudeIncome(false);
    }
}

void UIUpgradesAndSettings::RewardIncremental(IncrementalType type) {
    IncrementalManager* upgrades = IncrementalManager::Instance;
    if (ui_.isIncrementalButtonClicked || !upgrades) return;
    ui_.isIncrementalButtonClicked = true;
    const bool year = type == IncrementalType::Year;
    Report(year ? "rw_incremental_year_button_clicked" : "rw_incremental_income_button_clicked");
    const int quantity = year ? upgrades->GetYearLevel() : upgrades->GetIncomeLevel();
    Ref<UIManager> self(&ui_);
    ui_.ShowRewarded(Reward(
        RewardType::Unique, quantity, year ? "rw_incremental_year" : "rw_incremental_income", {},
        [self, year] {
            if (!self) return;
            self->isIncrementalButtonClicked = false;
            if (IncrementalManager* manager = IncrementalManager::Instance) {
                if (year) {
                    manager->IncreaseStartYear(true);
                } else {
                    manager->IncreaseDudeIncome(true);
                }
            }
        },
        [self] {
            if (self) self->isIncrementalButtonClicked = false;
        }));
}

void UIUpgradesAndSettings::ToggleVibration() {
    GameManager* game = GameManager::Instance;
    if (game)
        Toggle(game->VibrationOn(), "vibration_disabled", "vibration_enabled", &GameManager::SetVibrationOn);
}

void UIUpgradesAndSettings::ToggleSound() {
    GameManager* game = GameManager::Instance;
    if (game) Toggle(game->SoundOn(), "sfx_disabled", "sfx_enabled", &GameManager::SetSoundOn);
}

void UIUpgradesAndSettings::Toggle(bool wasOn, const char* offEvent, const char* onEvent,
                                   void (GameManager::*set)(bool)) {
    Report(wasOn ? offEvent : onEvent);
    (GameManager::Instance->*set)(!wasOn);
    HapticManager::ActivateHaptic(
        HapticPreset::SoftImpact);  // silent when vibration has just been switched off
    if (SoundManager::Instance) SoundManager::Instance->PlaySound(SoundTrigger::Switch, false, false);
    UpdateVibrationAndSoundIcons();
}

void UIUpgradesAndSettings::UpdateVibrationAndSoundIcons() {
    GameManager* game = GameManager::Instance;
    if (!game) return;
    if (ui_.Sound) ui_.Sound->picture = game->SoundOn() ? ui_.SoundOn : ui_.SoundOff;
    if (ui_.Vibration) ui_.Vibration->picture = game->VibrationOn() ? ui_.VibrationOn : ui_.VibrationOff;
}

}  // namespace pelmora
