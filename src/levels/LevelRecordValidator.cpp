// Checks one level record before it is placed.
#include "levels/LevelRecordValidator.h"

#include "levels/LevelRecordNames.h"

#include <cmath>

namespace pelmora {

// A gate kind missing from this list would be placed without any check of its numbers.
bool LevelRecordValidator::IsGate(std::string_view key) {
    return key == LevelRecordNames::kMathGate || key == LevelRecordNames::kMovingMathGate ||
           key == LevelRecordNames::kDualMathGate;
}

// The first problem found is the one reported. The template comes first because the level manager
// logs an unknown name more quietly than a bad record, so such a record is never judged on its
// other fields.
LevelRecordValidator::Result LevelRecordValidator::Check(const LevelObjectData& record) const {
    const std::string_view key = LevelObjectData::TemplateKey(record.objectName);
    if (!known_.count(key)) return {Verdict::UnknownTemplate, "no template of that name"};
    std::string problem = PlacementProblem(record);
    if (problem.empty() && IsGate(key))
        problem = GateProblem(record.leftGateOperation, record.leftGateValuation, record.leftGateAmount);
    // A single gate ignores its right fields, so only a pair's right gate must be sound.
    if (problem.empty() && key == LevelRecordNames::kDualMathGate)
        problem = GateProblem(record.rightGateOperation, record.rightGateValuation, record.rightGateAmount);
    return {problem.empty() ? Verdict::Valid : Verdict::Invalid, problem};
}

std::string LevelRecordValidator::PlacementProblem(const LevelObjectData& o) {
    // Written as "not within" so that a NaN fails too.
    if (!(std::abs(o.posX) <= kRoadHalfWidth && o.posZ >= 0 && o.posY >= -1 && o.posY <= 3))
        return "stands off the road (x within +-2.5, y within -1..3, z from 0)";
    // A NaN scale fails as well, since every comparison with NaN is false.
    if (!(o.scaleX > 0 && o.scaleY > 0 && o.scaleZ > 0)) return "scale must be above 0";
    return {};
}

// Returns an empty string for sound numbers, which Check takes as no problem.
std::string LevelRecordValidator::GateProblem(int operation, int valuation, int amount) {
    if (operation < 0 || operation > 3) return "operation " + std::to_string(operation) + " is not 0..3";
    if (valuation < 0 || valuation > 2) return "valuation " + std::to_string(valuation) + " is not 0..2";
    if (amount < 0 || amount > kMaxGateAmount)
        return "amount " + std::to_string(amount) + " is not 0.." + std::to_string(kMaxGateAmount);
    // Operations 2 and 3 multiply and divide, so an amount of 0 is refused for them but passes for
    // operations 0 and 1.
    if (amount == 0 && operation >= 2) return "a multiplying or dividing gate of 0 wipes the year";
    return {};
}

}  // namespace pelmora
