// The girl's year value for one level: a whole number that never falls below 0.
#pragma once

#include "flow/Operation.h"

namespace pelmora {

/// Shared by the year model and the transformations, so both read one value. Every change clamps at 0.
class YearData {
  public:
    /// The current year, never below 0.
    int Year() const { return year_; }

    /// year = max(0, year + amount).
    void Increment(int amount);
    /// year = max(0, amount).
    void SetYear(int amount);
    /// year = max(0, year × amount).
    void Multiply(int amount);
    /// year = max(0, year ÷ amount), truncating towards 0; a divisor of 0 gives 0.
    void Divide(int amount);
    /// What a gate does: Increment, Increment by -amount, Multiply or Divide.
    void Apply(Operation operation, int amount);

  private:
    int year_ = 0;
};

}  // namespace pelmora
