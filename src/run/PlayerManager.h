// The player hub on the player's root object: the level start, and meeting gates every frame.
#pragma once

#include "platform/core/Component.h"
#include "platform/math/MathTypes.h"
#include "platform/core/Object.h"

#include <array>

namespace pelmora {

class AnimationController;
class Collider;
class MathGateController;
class RunnerPlayerController;
class TransformationManager;
class YearManager;

/// Grows with girl types, transformations and the game-end entry.
class PlayerManager : public Component {
  public:
    Ref<YearManager> yearManager;
    Ref<TransformationManager> transformationManager;
    Ref<RunnerPlayerController> runnerPlayerController;
    /// The girl's animation parameter setter.
    Ref<AnimationController> animationController;
    Ref<GameObject> horizontalMovee;
    /// Centre (movee-local) and radius of the gate probe.
    Vector3 raycastOffset{0.0f, 1.0f, 0.0f};
    float raycastRadius = 0.5f;
    int gateLayermask = 0;
    std::array<Collider*, 1> colliders{};
    Ref<Collider> tempGateCollider;
    Ref<MathGateController> tempMathGateController;
    int startYear = 0;

    /// Called by the game flow on the first touch of a level: the girl starts running, and so does her
    /// animation.
    void OnLevelStart(int level);
    /// True once the level has started.
    bool levelStarted() const { return levelStarted_; }

  protected:
    void Start() override;
    void Update() override;

  private:
    void MeetGates();

    bool levelStarted_ = false;
};

}  // namespace pelmora
