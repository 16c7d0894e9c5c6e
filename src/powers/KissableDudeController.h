// A man on the road: waits for a power to hit him, then falls in love or dies, and pays in flying dollars.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"

#include <vector>

namespace pelmora {

class AnimationController;
class GameObject;
class MenStackingManager;
class Transform;

/// On the root of each man. Hit once by a power (which turns his collider off), he either crawls after
/// the girl with in-love eyes or plays one of his death clips; both fates fly his money to the counter.
class KissableDudeController : public Component {
  public:
    /// Most money stacks one payout shows, however much it is worth.
    static constexpr int kMaxDollarStacks = 8;

    Ref<AnimationController> animationController;
    /// Shown when a heart reaches him.
    Ref<GameObject> inLoveEyes;
    /// Where hearts and projectiles aim.
    Ref<Transform> dudeHead;
    /// Number of death clips the state machine chooses from.
    int deathAnimationCount = 1;
    /// Configured: how many stacks he shows. From the level start on: the dollars he pays.
    int moneyStackAmount = 1;
    /// The column he joins when in love; found when he first becomes active.
    Ref<MenStackingManager> menStackingManager;
    /// Stacks shown per payout: the configured moneyStackAmount, at most kMaxDollarStacks.
    int dollarCreateAmount = 0;
    /// The money stacks of the current payout.
    std::vector<Transform*> transforms;

    /// Level-start handler: from now on he pays the current income per man.
    void OnLevelStart(int level);
    /// A heart reached him: he joins the column, crawls, shows his eyes and pays.
    void OnHeartHit();
    /// A weapon reached him: he plays a random death clip and pays.
    void GetKilledByWarrior();

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    /// Spawns the stacks at his position and flies them to the counter, which credits moneyStackAmount.
    void PayOut();
};

}  // namespace pelmora
