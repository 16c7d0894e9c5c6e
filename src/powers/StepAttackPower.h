// An attacking power whose clip changes with the transformation step: the warrior's and the witch's.
#pragma once

#include "powers/AttackPower.h"

#include <vector>

namespace pelmora {

/// The attack trigger and its number of variants come from per-step lists read at each attack.
class StepAttackPower : public AttackPower {
  public:
    /// The attack trigger of each transformation step.
    std::vector<AnimationParameters> animationParameters;
    /// The number of attack variants of each step.
    std::vector<int> randomCounts;

    /// `Random` = a uniform variant below randomCounts[step], then the trigger animationParameters[step].
    void ActivateActionAnimation() override;

  protected:
    const char* ShortListAt(int step) const override;

    /// The entry of `list` for the current step, or `fallback` with a log line when the list is short.
    template <class T>
    T CurrentEntry(const std::vector<T>& list, const char* listName, T fallback) const {
        const int step = CurrentStep();
        if (step >= 0 && step < static_cast<int>(list.size())) return list[static_cast<size_t>(step)];
        ReportShortList(listName, step);
        return fallback;
    }

  private:
    void ReportShortList(const char* listName, int step) const;
};

}  // namespace pelmora
