// Validates level files and works out what a run through each level can give.
#pragma once

#include "levels/LevelData.h"

#include <filesystem>
#include <iosfwd>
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
    int lowYear = 0;   ///< every single taken, the worse gate of every pair
    int highYear = 0;  ///< every single taken, the better gate of every pair
    int expectedOutcome = 0;
};

/// Checks each level against the record names the game knows and the road's shape.
class LevelChecker {
  public:
    static constexpr float kRoadHalfWidth = 2.5f;  ///< objects stand within this sideways offset
    static constexpr int kMaxGateAmount = 100000;

    LevelChecker(NameToGo known, int startYear) : known_(std::move(known)), startYear_(startYear) {}

    /// The summary of a valid level file, or empty with the reason in `error`.
    std::optional<LevelSummary> CheckFile(const std::filesystem::path& file, std::string& error) const;
    /// Checks level0.json, level1.json, ... in `folder` (numbered without gaps, nothing else there);
    /// one line per level on `out`, problems on `err`. True when every file is valid.
    bool CheckFolder(const std::filesystem::path& folder, std::ostream& out, std::ostream& err) const;

  private:
    std::optional<LevelSummary> CheckLevel(const LevelData& level, std::string& error) const;

    NameToGo known_;
    int startYear_;
};

}  // namespace pelmora
