// A man on the road: waits for a power to hit him, then falls in love or dies, and pays in flying dollars.
#include "powers/KissableDudeController.h"

#include "flow/EventManager.h"
#include "flow/SoundManager.h"
#include "flow/Tag.h"
#include "flow/Utility.h"
#include "levels/ObjectPooler.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/math/Quat.h"
#include "platform/math/Random.h"
#include "powers/AnimationController.h"
#include "powers/MenStackingManager.h"
#include "progression/IncrementalManager.h"

#include <algorithm>
#include <utility>

namespace pelmora {
namespace {

// Each angle is drawn in its own statement because C++ leaves the order of argument evaluation
// open; this way x, y and z take their random numbers in that order.
Quaternion RandomTumble() {
    const float x = Random::Range(-360.0f, 360.0f);
    const float y = Random::Range(-360.0f, 360.0f);
    const float z = Random::Range(-360.0f, 360.0f);
    return Quat::Euler(x, y, z);
}

// Handles, not pointers: the man may be gone (scene reload) before his last stack lands.
void ReturnStacks(const std::vector<Ref<GameObject>>& stacks) {
    // Looked up on landing, not at launch, since the pooler too may be gone by then.
    ObjectPooler* pooler = ObjectPooler::Instance;
    if (!pooler) return;
    for (const Ref<GameObject>& stack : stacks) {
        if (stack) pooler->DeSpawnObject(PooleableObject::MoneyStack, *stack);
    }
}

}  // namespace

void KissableDudeController::Awake() {
    if (GameObject* player = GameObject::FindWithTag(Tag::PLAYER)) {
        menStackingManager = Ref<MenStackingManager>(player->GetComponentInParent<MenStackingManager>());
    }
    // The level is built before it starts, so this is still the configured count.
    dollarCreateAmount = std::clamp(moneyStackAmount, 0, kMaxDollarStacks);
    // PayOut spawns one stack per slot, so this size is final: a configured 12 gives 8 slots, a
    // negative count none.
    transforms.assign(static_cast<size_t>(dollarCreateAmount), nullptr);
    if (EventManager::Instance) {
        EventManager::Instance->OnLevelStart.Subscribe(this, &KissableDudeController::OnLevelStart);
    }
}

void KissableDudeController::OnDestroy() {
    if (EventManager::Instance) {
        EventManager::Instance->OnLevelStart.Unsubscribe(this, &KissableDudeController::OnLevelStart);
    }
}

// Changes what he is worth, not how many stacks he shows; with no IncrementalManager the
// configured count is also the payment.
void KissableDudeController::OnLevelStart(int /*level*/) {
    if (IncrementalManager::Instance) moneyStackAmount = IncrementalManager::Instance->GetIncome();
}

void KissableDudeController::OnHeartHit() {
    if (menStackingManager) menStackingManager->AddStackee(transform());
    if (animationController) animationController->SetTrigger(AnimationParameters::Crawl);
    if (inLoveEyes) inLoveEyes->SetActive(true);
    SoundManager::TryPlay("Kiss");
    PayOut();
}

void KissableDudeController::GetKilledByWarrior() {
    if (animationController) {
        // The upper bound is exclusive, so 3 clips give 0, 1 or 2; a count below 1 is raised to 1
        // and gives 0.
        animationController->SetInt(AnimationParameters::Die,
                                    Random::Range(0, std::max(deathAnimationCount, 1)));
    }
    PayOut();
}

void KissableDudeController::PayOut() {
    ObjectPooler* pooler = ObjectPooler::Instance;
    if (!pooler) {
        Debug::LogWarning("A man was hit with no object pooler in the scene; his dollars are not paid");
        return;
    }
    std::vector<Transform*> flying;
    std::vector<Ref<GameObject>> stacks;
    flying.reserve(transforms.size());
    stacks.reserve(transforms.size());
    const Vector3 position = transform().position();
    for (Transform*& slot : transforms) {
        GameObject* stack = pooler->SpawnObject(PooleableObject::MoneyStack, position, RandomTumble());
        slot = stack ? &stack->transform() : nullptr;
        if (!stack) continue;
        flying.push_back(slot);
        stacks.emplace_back(*stack);
    }
    SoundManager::TryPlay("ManPay");
    Utility::MoveDollarsTowardsUI(
        flying, Tag::DOLLAR_UI, 0.0f,
        [stacks = std::move(stacks)] {
            SoundManager::TryPlay("CoinTick");
            ReturnStacks(stacks);
        },
        moneyStackAmount);
}

}  // namespace pelmora
