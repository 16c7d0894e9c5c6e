// Checks one level record before it is placed: the game and the level checker share these rules.
#pragma once

#include "levels/LevelData.h"

#include <string>
#include <utility>

namespace pelmora {

/// A record is placeable when its template is known, it stands on the road, its scale is positive
/// and its gate numbers name a real operation, valuation and amount.
class LevelRecordValidator {
  public:
    static constexpr float kRoadHalfWidth = 2.5f;  ///< objects stand within this sideways offset
    static constexpr int kMaxGateAmount = 100000;

    enum class Verdict { Valid, UnknownTemplate, Invalid };
    struct Result {
        Verdict verdict = Verdict::Valid;
        std::string problem;  ///< why, when not Valid
    };

    /// `known` is the record names that have a template (a level manager's GODict).
    explicit LevelRecordValidator(NameToGo known) : known_(std::move(known)) {}

    Result Check(const LevelObjectData& record) const;
    /// True for a single gate, a swaying gate or a pair.
    static bool IsGate(std::string_view key);

  private:
    static std::string GateProblem(int operation, int valuation, int amount);
    static std::string PlacementProblem(const LevelObjectData& record);

    NameToGo known_;
};

}  // namespace pelmora
