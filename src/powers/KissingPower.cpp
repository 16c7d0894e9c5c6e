// What the three kissing powers share: the search ahead, the kiss clip and the heart that flies to a man.
#include "powers/KissingPower.h"

#include "levels/ObjectPooler.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/math/Quat.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tweens.h"
#include "powers/AnimationController.h"
#include "powers/KissableDudeController.h"
#include "powers/TargetSearch.h"

namespace pelmora {
namespace {

// The heart's return: the kind chosen at launch, and the man as a handle since he may be gone by then.
void Arrive(GameObject& heart, PooleableObject kind, const Ref<KissableDudeController>& dude) {
    if (dude) dude->OnHeartHit();
    if (ObjectPooler::Instance) ObjectPooler::Instance->DeSpawnObject(kind, heart);
}

}  // namespace

void KissingPower::Awake() {
    shotObjectGUIDs.clear();
    animationControllers.clear();
    for (AnimationController* controller : GetComponentsInChildren<AnimationController>()) {
        animationControllers.emplace_back(controller);
    }
}

void KissingPower::OnEnable() {
    if (!(raycastLength > 0.0f)) {
        Debug::LogWarning("KissingPower on \"" + gameObject().name() +
                          "\": raycastLength is not above 0, so no man is ever found");
    }
}

void KissingPower::Update() {
    CheckRaycast();
}

void KissingPower::CheckRaycast() {
    if (!horizontalMovee) return;
    const auto hit = TargetSearch::CheckRaycast(horizontalMovee->transform(), raycastOffset, raycastLayer,
                                                raycastLength, shotObjectGUIDs);
    if (hit) OnRaycastSuccess(hit->point, *hit->dude);
}

GameObject* KissingPower::CreateHeart(PooleableObject kind) {
    if (!ObjectPooler::Instance) return nullptr;
    const Vector3 start =
        heartSpawnPosition ? heartSpawnPosition->transform().position() : transform().position();
    return ObjectPooler::Instance->SpawnObject(kind, start, Quaternion(1, 0, 0, 0));
}

void KissingPower::OnRaycastSuccess(const Vector3& /*point*/, KissableDudeController& dude) {
    for (const Ref<AnimationController>& controller : animationControllers) {
        if (controller) controller->SetTrigger(AnimationParameters::Kiss);
    }
    const PooleableObject kind = HeartKind();
    GameObject* heart = CreateHeart(kind);
    if (!heart) return;  // the pooler has logged the missing kind; the man stays hit but unpaid
    // Aimed where his head is now: a man who moves on is not followed.
    const Vector3 head = dude.dudeHead ? dude.dudeHead->transform().position() : dude.transform().position();
    Transform& flying = heart->transform();
    const Ref<KissableDudeController> target(dude);
    const Ref<GameObject> self(*heart);
    Tweens::DOMove(flying, head, kHeartSpeed)
        ->SetSpeedBased()
        ->SetEase(Ease::Linear)
        ->OnUpdate([&flying] { flying.Rotate(Vector3(0, kHeartSpin * Time::deltaTime(), 0)); })
        ->OnComplete([self, kind, target] {
            if (self) Arrive(*self, kind, target);
        });
}

}  // namespace pelmora
