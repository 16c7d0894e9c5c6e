// Validates level files and works out what a run through each level can give.
#pragma once

#include "GameEndReach.h"
#include "GateReach.h"

#include "levels/LevelData.h"

#include <filesystem>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

namespace pelmora {

/// What one valid level holds.
struct LevelSummary {
    int gates = 0;  ///< gate records: singles, pairs and swaying gates
    int pairs = 0;
    int swaying = 0;
    int secret = 0;  ///< gates (of pairs too) shown as "?"
    int men = 0;
    int worstYear = 0;         ///< the lowest year a player can end on, over the ways the road really offers
    int bestYear = 0;          ///< the highest
    int unsteeredYear = 0;     ///< the girl never steered off the centre line
    std::string worstChoices;  ///< one word per gate record in road order: left, right, take or skip
    std::string bestChoices;
    int expectedOutcome = 0;
    ZoneReach zones;  ///< the game-end zones the best and the worst run reach
};

/// Checks each level against the record names the game knows and the road's shape.
class LevelChecker {
  public:
    /// Men closer than half a body (the men are built about 0.7 wide, like the girl) overlap.
    static constexpr float kMinManSpacing = 0.35f;
    /// Objects stand within this sideways offset of the road's centre line.
    static constexpr float kRoadHalfWidth = 2.5f;
    /// Gates add, deduct, multiply or divide by at most this much.
    static constexpr int kMaxGateAmount = 100000;

    /// Dollars a man pays before any income upgrade (the first entry of the shipped income table).
    static constexpr int kDefaultIncomePerMan = 5;

    LevelChecker(NameToGo known, int startYear, int incomePerMan = kDefaultIncomePerMan)
        : known_(std::move(known)), startYear_(startYear), incomePerMan_(incomePerMan) {}

    /// The summary of a valid level file, or empty with the reason in `error`.
    std::optional<LevelSummary> CheckFile(const std::filesystem::path& file, std::string& error) const;
    /// Checks level0.json, level1.json, ... in `folder` (numbered without gaps, nothing else there);
    /// one line per level on `out`, problems on `err`. True when every file is valid.
    bool CheckFolder(const std::filesystem::path& folder, std::ostream& out, std::ostream& err) const;

  private:
    std::optional<LevelSummary> CheckLevel(const LevelData& level, std::string& error) const;
    bool YearRange(std::vector<const LevelObjectData*> gates, LevelSummary& summary,
                   std::string& error) const;

    NameToGo known_;
    int startYear_;
    int incomePerMan_;
    GateReach reach_;
    std::shared_ptr<GameEndReach> gameEnd_ = std::make_shared<GameEndReach>();
};

}  // namespace pelmora
