// The menu's two upgrade buttons and the sound and vibration buttons, for UIManager.
#pragma once

#include "flow/IncrementalType.h"

namespace pelmora {

class GameManager;
class UIManager;

/// Works on the fields of its UIManager, which forwards the operations of the same names to it.
class UIUpgradesAndSettings {
  public:
    explicit UIUpgradesAndSettings(UIManager& ui) : ui_(ui) {}

    void UpdateIncrementalButtons();
    void UpdateIncrementalButtonTexts();
    void UpdateIncrementalIncomeFunctionality();
    void UpdateIncrementalYearFunctionality();
    /// Pays for the upgrade in coins; a call the player cannot afford is logged and changes nothing.
    void PurchaseIncremental(IncrementalType type);
    void RewardIncremental(IncrementalType type);
    void ToggleVibration();
    void ToggleSound();
    void UpdateVibrationAndSoundIcons();

  private:
    struct UpgradeButton;
    UpgradeButton YearButton();
    UpgradeButton IncomeButton();
    void UpdateIncrementalFunctionality(const UpgradeButton& upgrade);
    void Toggle(bool wasOn, const char* offEvent, const char* onEvent, void (GameManager::*set)(bool));

    UIManager& ui_;
};

}  // namespace pelmora
