// The player hub on the player's root object: gates every frame, the game-end entry every physics step,
// the girl-type switch at the fork, and the animation and level-state entry points of the game flow.
#pragma once

#include "flow/GirlType.h"
#include "flow/IncrementalType.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/math/MathTypes.h"
#include "platform/tween/Sequence.h"
#include "powers/AnimationParameters.h"

#include <array>
#include <memory>
#include <vector>

namespace pelmora {

class AnimationController;
class BaddieKissingManager;
class BrideManager;
class Collider;
class GameEndEndReachManager;
class HighFashionKissingManager;
class KissingManager;
class MathGateController;
class RunnerPlayerController;
class SingerManager;
class SplineRoadDecisionController;
class SuperHeroManager;
class TimeCanvasManager;
class TransformationManager;
class TransformationTable;
class VirtualCamera;
class WarriorManager;
class WitchManager;
class YearManager;

class PlayerManager : public Component {
  public:
    Ref<YearManager> yearManager;
    Ref<TransformationManager> transformationManager;
    Ref<RunnerPlayerController> runnerPlayerController;
    Ref<TimeCanvasManager> timeCanvasManager;
    /// The girl's animation parameter setter.
    Ref<AnimationController> animationController;
    /// The fixed camera shown when the years run out on the game-end road, the run's follow camera and
    /// the game-end road's follow camera.
    Ref<VirtualCamera> gameEndCam;
    Ref<VirtualCamera> playerFollowCam;
    Ref<VirtualCamera> gameEndFollowCam;
    /// Holds the character model; turned round during the transformation show.
    Ref<GameObject> characterParent;
    Ref<KissingManager> kissingManager;
    Ref<WarriorManager> warriorManager;
    Ref<WitchManager> witchManager;
    Ref<BrideManager> brideManager;
    Ref<SingerManager> singerManager;
    Ref<SuperHeroManager> superHeroManager;
    Ref<BaddieKissingManager> baddieKissingManager;
    Ref<HighFashionKissingManager> highFashionKissingManager;
    /// The table of a type whose game-end clothes are unlocked; only its last entry is read here.
    std::shared_ptr<TransformationTable> unlockedTable;
    Ref<SplineRoadDecisionController> splineRoadDecisionController;
    Ref<GameObject> horizontalMovee;
    /// Centre (movee-local) and radius of the gate probe.
    Vector3 raycastOffset{0.0f, 1.0f, 0.0f};
    float raycastRadius = 0.5f;
    int gateLayermask = 0;
    std::array<Collider*, 1> colliders{};
    /// The game-end probe: a capsule between two movee-local points.
    Vector3 overlapCapsulePoint1{0.0f, 0.5f, 0.0f};
    Vector3 overlapCapsulePoint2{0.0f, 1.5f, 0.0f};
    float overlapCapsuleRadius = 0.5f;
    int gameEndLayer = 0;  ///< mask of the game-end entry volume's layer
    std::array<Collider*, 1> overlapCapsuleColliders{};
    Ref<Collider> tempGateCollider;
    Ref<Collider> tempOverlapCapsuleCollider;
    Ref<MathGateController> tempMathGateController;
    SequencePtr transformSequence;
    /// Every closing scene of the level, found at start; each prepares its set at the girl-type switch.
    std::vector<Ref<GameEndEndReachManager>> gameEndScenes;
    int startYear = 0;
    bool isGameEnd = false;
    /// Forward speed on the game-end road; the remote "GameEndMoveSpeed" replaces it at start.
    float gameEndMoveSpeed = 5.0f;

    /// Called by the game flow on the first touch of a level: the girl starts running.
    void OnLevelStart(int level);
    /// Called by the fork: the outfit, the one power component of the type, the show when it changed.
    void ChangeGirlType(GirlType girlType);
    /// The type's power among the fields above; null when unset or for a value outside the enumeration.
    Component* PowerOf(GirlType girlType);
    /// The game-end road's year decay: the year drops by `decrement` and the step follows without a show.
    void ChangeGameEndYear(int decrement);
    bool IsYearZero() const;
    /// The years ran out on the game-end road: she stops, turns to face the camera, and the fixed
    /// game-end camera takes over from the follow cameras, which stay where they are.
    void OnLevelWonDefault();
    /// The level ended before its game end (a developer key): she stops where she stands, her power
    /// off.
    void StopRun();
    /// A closing scene unlocked her game-end clothes: the year of their last step, and the change shown.
    void ChangeToLastClothes();
    void SetTriggers(AnimationParameters parameter);
    void SetIntegers(AnimationParameters parameter, int value);
    void SetBools(AnimationParameters parameter, bool value);
    void OnGameStartTransform();
    /// The transformation show: a dance and a turn round of the character.
    void OnTransform();
    /// Handler of upgrade purchases: a year upgrade moves the girl to the new start year.
    void IncrementalYearChange(IncrementalType type);
    /// True once the level has started.
    bool levelStarted() const { return levelStarted_; }

  protected:
    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void OnDestroy() override;

  private:
    void MeetGates();
    void ApplyGate(MathGateController& gate);
    /// Re-evaluates the step after a year change in the run; true when it changed.
    bool StepChanged();
    void MeetGameEnd();
    void EnablePowerOf(GirlType girlType);
    /// Refreshes the last-step flag of the animation from the current step.
    void SetMaxEra();
    int TransformationStep() const;
    /// Shows the current year on the time canvas.
    void ShowYear();

    bool levelStarted_ = false;
    bool subscribed_ = false;
};

}  // namespace pelmora
