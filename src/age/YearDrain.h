// The game-end road's year drain: frame time times a rate, paid out in whole years.
#pragma once

namespace pelmora {

/// Collects fractional years between frames; the game-end road asks it every frame how many whole years
/// to take off. Fractions left when it pays out are dropped, so the real rate is a little below the rate.
class YearDrain {
  public:
    /// Adds frameTime (seconds) × yearsPerSecond; when the total is above 1 returns its whole part and
    /// starts again from 0, else returns 0.
    int Advance(float frameTime, int yearsPerSecond);
    /// The same rule on an accumulator the caller keeps.
    static int Drain(float& accumulator, float frameTime, int yearsPerSecond);
    /// The years collected and not yet paid out.
    float currentYearDecreased() const { return currentYearDecreased_; }

  private:
    float currentYearDecreased_ = 0.0f;
};

}  // namespace pelmora
