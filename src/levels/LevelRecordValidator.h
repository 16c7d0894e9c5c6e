// Checks one level record before it is placed: only what cannot be placed safely is refused.
#pragma once

#include "levels/LevelData.h"

#include <string>
#include <utility>

namespace pelmora {

/// A record is placed when its template is known, every number of its placement is finite, no scale is 0
/// (the placement of a flattened object has no inverse) and its gate numbers name a real operation and
/// valuation. Anything else is the level's own choice: objects off the road, mirrored ones, negative
/// amounts, x0 and ÷0 gates (÷0 sets the year to 0). The level checker holds the levels to stricter rules.
class LevelRecordValidator {
  public:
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
    static std::string GateProblem(int operation, int valuation);
    static std::string PlacementProblem(const LevelObjectData& record);

    NameToGo known_;
};

}  // namespace pelmora
