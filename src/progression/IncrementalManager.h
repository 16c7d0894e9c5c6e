// The two upgrades bought between runs (starting age and income per man): levels, tables and purchases.
#pragma once

#include "flow/IncrementalPlayerData.h"
#include "flow/IncrementalType.h"
#include "platform/core/Singleton.h"
#include "progression/IncrementalPrices.h"

#include <optional>

namespace pelmora {

/// Persistent. Levels start at 0 and only grow; each query caps its index at both ends of its table, so
/// levels past a table's end use its last value. Tables come from the remote setting "Incrementals",
/// else from the shipped resource "incrementalPrices".
class IncrementalManager : public Singleton<IncrementalManager> {
  public:
    IncrementalPlayerData incrementalPlayerData;  ///< Current levels; stored in the upgrade file.
    IncrementalPrices incrementalPrices;          ///< The three tables, loaded before the first update.
    int maxIncrementalLevel = 0;                  ///< Length of yearStart; nothing limits levels by it.
    IncrementalType lastIncrementalUpgrade =
        IncrementalType::Default;                  ///< Latest upgrade since the last advance.
    bool isLastYearUpgradeRewared = false;         ///< The latest Year upgrade came from a rewarded video.
    bool isLastDudeIncomeUpgradeRewarded = false;  ///< The latest Income upgrade came from a rewarded video.

    int GetYearLevel() const { return incrementalPlayerData.yearStartLevel; }
    int GetIncomeLevel() const { return incrementalPlayerData.dudeIncomeLevel; }
    /// Coins for the next Year level.
    int GetYearStartPrice() const;
    /// Coins for the next Income level.
    int GetIncomePrice() const;
    /// Starting age in whole years at the current Year level.
    int GetStartYear() const;
    /// Dollars a man pays at the current Income level.
    int GetIncome() const;

    /// One Year level up (coins already taken or the rewarded video completed); announced and stored.
    void IncreaseStartYear(bool isRewarded);
    /// One Income level up; announced and stored.
    void IncreaseDudeIncome(bool isRewarded);
    /// Writes the levels to the upgrade file.
    void SaveIncrementalPlayerData();

    /// The tables in the remote setting; empty when absent, malformed or with an empty table (logged).
    std::optional<IncrementalPrices> GetIncrementalPricesFromRemoteConfig();
    /// The tables in the shipped resource "incrementalPrices"; empty tables when it is unusable (logged).
    IncrementalPrices RemoteConfigFallBack();
    /// The remote tables, else the shipped ones.
    IncrementalPrices GetIncrementalPrices();
    /// On a level advance: no upgrade counts as the latest any more.
    void LevelLoadCallback();

    /// Resource path of the shipped tables.
    static constexpr std::string_view kPricesResource = "incrementalPrices";

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

  private:
    void Announce(IncrementalType type, bool isRewarded, int newLevel);
    bool subscribed_ = false;
};

}  // namespace pelmora
