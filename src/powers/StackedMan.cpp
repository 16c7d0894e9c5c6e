// The man's turn: a normalised blend that settles in about a sixteenth of a second's worth of frames.
#include "powers/StackedMan.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/math/ScalarMath.h"
#include "platform/math/Quat.h"

namespace pelmora {
namespace {

constexpr float kTurnRate = 16.0f;  // blend fraction per second

}  // namespace

StackedMan::StackedMan(Transform& man) : transform(man.gameObject()) {}

void StackedMan::HandleLookPosition(const Transform& anchor) {
    GameObject* man = transform.Get();
    if (!man) return;
    Transform& t = man->transform();
    t.SetRotation(Quat::Lerp(t.rotation(), LookTarget(anchor), TurnFraction()));
}

Quaternion StackedMan::LookTarget(const Transform& anchor) {
    // The inverse of the anchor, not the anchor itself: the man models face the way the columns crawl.
    return Quat::Inverse(anchor.rotation());
}

float StackedMan::TurnFraction() {
    return ScalarMath::Clamp01(kTurnRate * Time::deltaTime());
}

}  // namespace pelmora
