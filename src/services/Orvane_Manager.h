// Forwards level reports, coin transactions and named custom events to the publisher's analytics service.
#pragma once

#include "flow/GirlType.h"
#include "flow/IncrementalType.h"
#include "platform/core/Singleton.h"
#include "services/TransactionSourceType.h"

#include <string>

namespace pelmora {

class AnalyticsParameters;

/// Persistent. Every report carries GameManager's level at the moment of the call.
class Orvane_Manager : public Singleton<Orvane_Manager> {
  public:
    void OnLevelStart(int level);
    void OnLevelPass(int level);
    void OnLevelFail(int level);
    /// A coin movement of `amount` (negative when spending); the balance is the current coin amount.
    void CompleteTransaction(long amount, TransactionSourceType transactionSourceType);
    void UIActionEvent(const std::string& buttonName);
    void ClaimMiniGameEvent(const std::string& buttonName, int multiply);
    void RewardedEvent(const std::string& rewardName, const std::string& result);
    void InterstitialEvent(const std::string& interstitialName);
    void BannerTappedEvent();
    void GirlTypeDecisionEvent(const std::string& girlType);
    void GirlTypeDecisionGatesSelectedEvent(const std::string& leftGirlDoor, const std::string& rightGirlDoor,
                                            const std::string& girlTypeSelected);
    void GameEndMultiplierReached(int multiplier);
    void CustomTransactionEvent(const std::string& name, float price, int leftBudget, int incrementalLevel);
    void GirlTypeEarned(const std::string& girlType);
    void GirlTypeSkipped(const std::string& girlType);
    void IncrementalRewardedWatched(IncrementalType incrementalType, int incrementalLevel);
    void GirlLastClothUnlocked(GirlType girlType);

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    void Custom(const std::string& name, const AnalyticsParameters& parameters);
    bool subscribed_ = false;
};

}  // namespace pelmora
