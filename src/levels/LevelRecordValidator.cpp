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

LevelRecordValidator::Result LevelRecordValidator::Check(const LevelObjectData& record) const {
    const std::string_view key = LevelObjectData::TemplateKey(record.objectName);
    if (!known_.count(key)) return {Verdict::UnknownTemplate, "no template of that name"};
    std::string problem = PlacementProblem(record);
    if (problem.empty() && IsGate(key))
        problem = GateProblem(record.leftGateOperation, record.leftGateValuation);
    // A single gate ignores its right fields, so only a pair's right gate must be sound.
    if (problem.empty() && key == LevelRecordNames::kDualMathGate)
        problem = GateProblem(record.rightGateOperation, record.rightGateValuation);
    return {problem.empty() ? Verdict::Valid : Verdict::Invalid, problem};
}

std::string LevelRecordValidator::PlacementProblem(const LevelObjectData& o) {
    for (const float value : {o.posX, o.posY, o.posZ, o.rotX, o.rotY, o.rotZ, o.scaleX, o.scaleY, o.scaleZ}) {
        if (!std::isfinite(value)) return "holds a number that is not finite";
    }
    if (o.scaleX == 0 || o.scaleY == 0 || o.scaleZ == 0)
        return "a scale of 0 flattens it past undoing (its placement has no inverse)";
    return {};
}

std::string LevelRecordValidator::GateProblem(int operation, int valuation) {
    if (operation < 0 || operation > 3) return "operation " + std::to_string(operation) + " is not 0..3";
    if (valuation < 0 || valuation > 2) return "valuation " + std::to_string(valuation) + " is not 0..2";
    return {};
}

}  // namespace pelmora
