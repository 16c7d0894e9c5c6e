// The record of one gate: its operation, how its amount is shown, and the amount in years.
#pragma once

#include "flow/Operation.h"

namespace pelmora {

/// Each gate owns its own record; the level builder makes a fresh one for every placed copy.
class MathGateData {
  public:
    MathGateData() = default;
    /// A record of the three values.
    MathGateData(Operation operation, OperationValuation operationValuation, int amount)
        : operation(operation), operationValuation(operationValuation), amount(amount) {}
    /// A copy of another record.
    MathGateData(const MathGateData& other) = default;
    MathGateData& operator=(const MathGateData& other) = default;

    Operation operation = Operation::Addition;
    OperationValuation operationValuation = OperationValuation::Years;
    int amount = 0;
};

}  // namespace pelmora
