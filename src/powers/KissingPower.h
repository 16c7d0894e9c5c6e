// What the three kissing powers share: the search ahead, the kiss clip and the heart that flies to a man.
#pragma once

#include "levels/PooleableObject.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/math/MathTypes.h"

#include <cstdint>
#include <vector>

namespace pelmora {

class AnimationController;
class GameObject;
class KissableDudeController;
class Transform;

/// While enabled, finds the first man ahead every frame and blows him a kiss; no cooldown, so several
/// hearts may fly at once. A heart flies on even if the power is switched off meanwhile.
class KissingPower : public Component {
  public:
    /// Heart speed in world units per second and its spin about its own up axis in degrees per second.
    static constexpr float kHeartSpeed = 16.0f;
    static constexpr float kHeartSpin = 360.0f;

    /// Whose world position is the heart's start point.
    Ref<GameObject> heartSpawnPosition;
    /// Origin and forward direction of the search.
    Ref<GameObject> horizontalMovee;
    /// Search origin in the movee's local space.
    Vector3 raycastOffset{0.0f};
    /// Layer mask of the men.
    int raycastLayer = 0;
    /// Search length, world units.
    float raycastLength = 0.0f;
    /// Ids of the men this power has hit; kept for the whole level, also while disabled.
    std::vector<std::int32_t> shotObjectGUIDs;
    /// Every active animation controller on this object and below, which play the kiss.
    std::vector<Ref<AnimationController>> animationControllers;

    /// The search; runs every frame while enabled.
    void CheckRaycast();
    /// Kisses the man: the kiss clip and a heart to his head (the hit point is not used).
    void OnRaycastSuccess(const Vector3& point, KissableDudeController& dude);
    /// A heart of `kind` from the pool at the spawn point with no rotation; null without a pool.
    GameObject* CreateHeart(PooleableObject kind);

  protected:
    /// The pool kind of the next heart, fixed at launch for its return.
    virtual PooleableObject HeartKind() const = 0;
    void Awake() override;
    void OnEnable() override;
    void Update() override;
};

}  // namespace pelmora
