// An attacking power whose clip changes with the transformation step: the warrior's and the witch's.
#include "powers/StepAttackPower.h"

#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"

#include <string>

namespace pelmora {

// The base class's check comes first, and one call names at most one list. With 12 triggers and 10
// counts, step 10 passes the trigger check and returns "randomCounts".
const char* StepAttackPower::ShortListAt(int step) const {
    if (const char* shortList = AttackPower::ShortListAt(step)) return shortList;
    if (step >= static_cast<int>(animationParameters.size())) return "animationParameters";
    if (step >= static_cast<int>(randomCounts.size())) return "randomCounts";
    return nullptr;
}

void StepAttackPower::ActivateActionAnimation() {
    const AnimationParameters trigger =
        CurrentEntry(animationParameters, "animationParameters", AnimationParameters::Default);
    // Default is also the fallback for a short list, so such a step starts no attack.
    if (trigger == AnimationParameters::Default) return;
    // A short randomCounts passes 0 as the number of variants and still sends the trigger.
    PlayAttack(CurrentEntry(randomCounts, "randomCounts", 0), trigger);
}

void StepAttackPower::ReportShortList(const char* listName, int step) const {
    Debug::LogWarning("Attack power on \"" + gameObject().name() + "\": " + listName +
                      " has no entry for step " + std::to_string(step));
}

}  // namespace pelmora
