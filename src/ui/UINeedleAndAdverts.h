// The won panel's claim offer (the multiplier needle, the x3 badge, the rewarded label) and the interface's
// advert requests, for UIManager.
#pragma once

#include "services/InterstitialPlacement.h"

#include <string>

namespace pelmora {

class Reward;
class UIManager;

/// Works on the fields of its UIManager, which forwards the operations of the same names to it.
class UINeedleAndAdverts {
  public:
    explicit UINeedleAndAdverts(UIManager& ui) : ui_(ui) {}

    void SetupGameWon();
    void ShowUIMultiplier();
    void HideUIMultiplier();
    static int MultiplierAt(float needleX);
    /// The needle's frame: its place, the multiplier of its band, the rewarded label.
    void MoveUIMultiplyIndicator();
    void ShowRewarded(const Reward& reward);

    /// A rewarded video can be shown now.
    static bool RewardedAvailable();
    /// An interstitial at this moment of the win flow, when the configured placement names it.
    static void RequestInterstitial(InterstitialPlacement moment, InterstitialPlacement configured);

  private:
    void SetRewardedCoins();

    UIManager& ui_;
    std::string rewardedCoinsText_;  ///< kept so that rewriting the rewarded label does not allocate
    /// The multiplier the rewarded label shows: the needle rewrites it only on a change.
    int shownRewardedAmount_ = -1;
};

}  // namespace pelmora
