// The interface after a won level: the pack bar, the pack claim panel, the won panel and its claims, for
// UIManager.
#pragma once

#include "flow/LastMoneyIncreaseReason.h"

#include <functional>

namespace pelmora {

class UIManager;

/// Works on the fields of its UIManager, which forwards the operations of the same names to it.
class UIWonFlow {
  public:
    explicit UIWonFlow(UIManager& ui) : ui_(ui) {}

    void OnLevelWon();
    void OnProgression();
    void OpenProgression();
    void CloseProgression();
    void OpenProgressionClaimPanel();
    void CloseProgressionClaimPanel();
    void OpenGameWon();

    void UnlockedProgressNextButtonClicked();
    void UnlockedProgressSimpleNextButtonClicked();
    void NextLevelSimpleClicked();
    void NextLevelRewardedClicked();
    const std::function<void()>& GetGameWonUIAction();

  private:
    /// Banks the claim times `multiplier` and advances when the dollars have landed.
    void Claim(int multiplier, LastMoneyIncreaseReason reason);
    void FillProgression(float value);
    void OpenClaimAfter(float delay);

    UIManager& ui_;
    std::function<void()> gameWonUIAction_;
};

}  // namespace pelmora
