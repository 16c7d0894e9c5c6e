// The player hub: gates applied to the year once, the game-end entry, the girl-type switch and the show.
#include "run/PlayerManager.h"

#include "age/TimeCanvasManager.h"
#include "age/TransformationManager.h"
#include "age/TransformationSteps.h"
#include "age/TransformationTable.h"
#include "age/YearManager.h"
#include "flow/EventManager.h"
#include "flow/HapticManager.h"
#include "flow/SoundManager.h"
#include "gameend/GameEndEndReachManager.h"
#include "gameend/GameEndManager.h"
#include "platform/core/Engine.h"
#include "platform/math/Random.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/tween/Tweens.h"
#include "powers/AnimationController.h"
#include "powers/BaddieKissingManager.h"
#include "powers/BrideManager.h"
#include "powers/HighFashionKissingManager.h"
#include "powers/KissingManager.h"
#include "powers/SingerManager.h"
#include "powers/SuperHeroManager.h"
#include "powers/WarriorManager.h"
#include "powers/WitchManager.h"
#include "progression/IncrementalManager.h"
#include "run/DualGateWrapper.h"
#include "run/MathGateController.h"
#include "run/RunnerPlayerController.h"
#include "run/SplineRoadDecisionController.h"
#include "services/Orvane_Manager.h"
#include "services/RemoteConfigManager.h"

#include <array>
#include <cstddef>
#include <string>

namespace pelmora {
namespace {

constexpr int kGameEndFollowPriority = 50;
constexpr int kGameEndCamPriority = 100;
constexpr int kLastStep = kLastTransformationStep;

// Each girl type's power among the hub's fields, in the enumeration's order.
template <auto Field>
Component* PowerAt(PlayerManager& hub) {
    return (hub.*Field).Get();
}

struct PowerField {
    GirlType type;
    Component* (*power)(PlayerManager&);
};

using P = PlayerManager;
constexpr auto kPowerFields = std::to_array<PowerField>({
    {GirlType::Princess, &PowerAt<&P::kissingManager>},
    {GirlType::Warrior, &PowerAt<&P::warriorManager>},
    {GirlType::Witch, &PowerAt<&P::witchManager>},
    {GirlType::Bride, &PowerAt<&P::brideManager>},
    {GirlType::Singer, &PowerAt<&P::singerManager>},
    {GirlType::SuperHero, &PowerAt<&P::superHeroManager>},
    {GirlType::Baddie, &PowerAt<&P::baddieKissingManager>},
    {GirlType::HighFashion, &PowerAt<&P::highFashionKissingManager>},
});
static_assert(RowsFollowGirlTypes(kPowerFields), "kPowerFields: one power per girl type, in order");
constexpr float kTurnToCameraSeconds = 1.0f;

// The probe can touch both gates of a pair at once, and which one it reports first changes with the
// frame step; the side of the girl's centre decides instead, the centre line counting as right.
MathGateController* GateOnHerSide(MathGateController& touched, const Vector3& centre) {
    Transform* parent = touched.transform().parent();
    DualGateWrapper* pair = parent ? parent->gameObject().GetComponent<DualGateWrapper>() : nullptr;
    if (!pair) return &touched;
    // Measured in the pair's local space, so left and right hold however the road turns the pair.
    // A local x of exactly 0 is not below 0 and picks the right gate.
    const bool left = parent->InverseTransformPoint(centre).x < 0.0f;
    MathGateController* chosen = left ? pair->leftGateController.Get() : pair->rightGateController.Get();
    // If the reference for the chosen side is empty, the touched gate is used instead.
    return chosen ? chosen : &touched;
}

bool IsNegative(Operation operation) {
    return operation == Operation::Deduction || operation == Operation::Division;
}

// The turn round of a transformation show: half a turn away, a pause, and back.
SequencePtr TurnAround(Transform& character) {
    SequencePtr turn = Tweens::Sequence(&character.gameObject());
    // The steps play one after the other: 1.0 + 0.2 + 0.9 + 0.2 makes 2.3 seconds in total.
    turn->AppendInterval(1.0f);
    turn->Append(Tweens::DOLocalRotate(character, {0.0f, 180.0f, 0.0f}, 0.2f)->SetEase(Ease::Linear));
    turn->AppendInterval(0.9f);
    turn->Append(Tweens::DOLocalRotate(character, {0.0f, 0.0f, 0.0f}, 0.2f)->SetEase(Ease::Linear));
    return turn;
}

}  // namespace

void PlayerManager::OnLevelStart(int /*level*/) {
    levelStarted_ = true;
    SetBools(AnimationParameters::Idle, false);
    SetBools(AnimationParameters::Walk, true);
    if (RunnerPlayerController* runner = runnerPlayerController.Get()) runner->Active = true;
}

void PlayerManager::Start() {
    if (IncrementalManager::Instance) startYear = IncrementalManager::Instance->GetStartYear();
    YearManager* year = yearManager.Get();
    TransformationManager* transformation = transformationManager.Get();
    // The start year goes in before the year data is handed to the transformation manager and
    // before its Setup, which therefore runs with both in place.
    if (year) year->SetStartYear(startYear);
    if (year && transformation) transformation->yearData = year->yearData;
    if (SplineRoadDecisionController* fork = splineRoadDecisionController.Get()) {
        // The doors get their types first, because the preload on the next line reads leftGirlType
        // and rightGirlType.
        fork->SetupDoorTypes();
        if (transformation) transformation->PreloadOutfits({fork->leftGirlType, fork->rightGirlType});
    }
    if (transformation) transformation->Setup();
    for (GameEndEndReachManager* scene : engine().FindObjectsOfType<GameEndEndReachManager>(true))
        gameEndScenes.emplace_back(scene);
    ShowYear();
    if (RemoteConfigManager::Instance)
        gameEndMoveSpeed = RemoteConfigManager::Instance->GetGameEndMoveSpeed();
    // Without an event manager Start ends here, so set-up that does not need events belongs above
    // this line.
    if (!EventManager::Instance) return;
    EventManager::Instance->OnIncrementalPurchase.Subscribe(this, &PlayerManager::IncrementalYearChange);
    // Remembered so that OnDestroy unsubscribes only if this object did subscribe.
    subscribed_ = true;
}

void PlayerManager::OnDestroy() {
    if (subscribed_ && EventManager::Instance)
        EventManager::Instance->OnIncrementalPurchase.Unsubscribe(this,
                                                                  &PlayerManager::IncrementalYearChange);
}

void PlayerManager::Update() {
    MeetGates();
}

void PlayerManager::FixedUpdate() {
    MeetGameEnd();
}

void PlayerManager::MeetGates() {
    GameObject* movee = horizontalMovee.Get();
    if (!movee) return;
    // The offset is in the moving object's local space, so the probe travels and turns with her.
    const Vector3 centre = movee->transform().TransformPoint(raycastOffset);
    // The buffer limit of 1 means at most one gate contact is handled per frame.
    if (Physics::OverlapSphereNonAlloc(centre, raycastRadius, colliders.data(), 1, gateLayermask) < 1) return;
    Collider* found = colliders[0];
    MathGateController* touched = found->gameObject().GetComponent<MathGateController>();
    if (!touched) return;
    MathGateController* gate = GateOnHerSide(*touched, centre);
    // The collider is the one the probe hit, while the gate stored next is the chosen one; in a
    // pair they can belong to different gates.
    tempGateCollider = Ref<Collider>(found);
    tempMathGateController = Ref<MathGateController>(gate);
    ApplyGate(*gate);
    // Removal takes effect at the end of the frame, so the gate (or its pair) acts once.
    gate->DestroyGate();
}

void PlayerManager::ApplyGate(MathGateController& gate) {
    const Operation operation = gate.mathGateData->operation;
    if (YearManager* year = yearManager.Get()) year->ChangeYear(operation, gate.mathGateData->amount);
    bool stepChanged = false;
    if (isGameEnd) {
        // On the game-end road a gate is an obstacle: the step follows the year without a show.
        if (TransformationManager* transformation = transformationManager.Get())
            transformation->OnYearChangeGameEnd();
        SetMaxEra();
    } else {
        stepChanged = StepChanged();
    }
    ShowYear();
    if (stepChanged) OnTransform();
    // A new step is good news even through a lowering gate.
    const bool warn = !stepChanged && IsNegative(operation);
    HapticManager::ActivateHaptic(warn ? HapticPreset::Warning : HapticPreset::SoftImpact);
    SoundManager::TryPlay(warn ? "GateBad" : "GateGood");
}

// Not a pure query: OnYearChange brings the transformation in line with the current year and
// reports whether the step changed. Call it after the year is set, once per change. Without a
// transformation manager the answer is false.
bool PlayerManager::StepChanged() {
    TransformationManager* transformation = transformationManager.Get();
    return transformation && transformation->OnYearChange();
}

void PlayerManager::MeetGameEnd() {
    GameObject* movee = horizontalMovee.Get();
    if (!movee) return;
    const Transform& t = movee->transform();
    // Both capsule ends are turned into world space from the moving object, so the shape follows
    // her.
    if (Physics::OverlapCapsuleNonAlloc(t.TransformPoint(overlapCapsulePoint1),
                                        t.TransformPoint(overlapCapsulePoint2), overlapCapsuleRadius,
                                        overlapCapsuleColliders.data(), 1, gameEndLayer) < 1)
        return;
    Collider& entry = *overlapCapsuleColliders[0];
    tempOverlapCapsuleCollider = Ref<Collider>(entry);
    if (VirtualCamera* camera = gameEndFollowCam.Get()) camera->SetPriority(kGameEndFollowPriority);
    // The road is told before isGameEnd is set and before the speed changes below, so
    // OnPlayerEntered must not count on either.
    if (auto* road = entry.gameObject().GetComponent<GameEndManager>()) road->OnPlayerEntered(*this);
    // Off at once and removed at the end of the frame, so the entry fires once.
    entry.SetEnabled(false);
    engine().Destroy(entry);
    // From here on ApplyGate takes its game-end branch, where gates change the step without the
    // show.
    isGameEnd = true;
    if (RunnerPlayerController* runner = runnerPlayerController.Get())
        runner->SetPlayerSpeed(gameEndMoveSpeed);
}

void PlayerManager::ChangeGirlType(GirlType girlType) {
    TransformationManager* transformation = transformationManager.Get();
    // The haptic and the show run only when the manager reports a change; the power, closing
    // scenes, canvas and analytics below are handled either way.
    if (transformation && transformation->OnGirlTypeChange(girlType)) {
        HapticManager::ActivateHaptic(HapticPreset::SoftImpact);
        OnTransform();
    }
    EnablePowerOf(girlType);
    // Read back after the change request, so the closing scenes get the type the manager actually
    // holds. Without a manager the requested type is used.
    const GirlType current = transformation ? transformation->girlType : girlType;
    for (const Ref<GameEndEndReachManager>& scene : gameEndScenes) {
        if (GameEndEndReachManager* closing = scene.Get()) closing->SetGameEndScene(current);
    }
    if (TimeCanvasManager* canvas = timeCanvasManager.Get()) canvas->OnDecision();
    // Reports the requested type, not the one read back above.
    if (Orvane_Manager::Instance)
        Orvane_Manager::Instance->GirlTypeDecisionEvent(std::string(GirlTypeName(girlType)));
}

Component* PlayerManager::PowerOf(GirlType girlType) {
    const auto index = static_cast<std::size_t>(girlType);
    return index < kPowerFields.size() ? kPowerFields[index].power(*this) : nullptr;
}

void PlayerManager::EnablePowerOf(GirlType girlType) {
    for (const PowerField& row : kPowerFields) {
        if (Component* power = row.power(*this)) power->SetEnabled(row.type == girlType);
    }
}

void PlayerManager::OnTransform() {
    SoundManager::TryPlay("Outfit");
    SetTriggers(AnimationParameters::Transform);
    SetIntegers(AnimationParameters::Dance, Random::Range(0, 3));
    SetMaxEra();
    if (GameObject* character = characterParent.Get()) transformSequence = TurnAround(character->transform());
}

void PlayerManager::IncrementalYearChange(IncrementalType type) {
    // Income purchases leave the year untouched; the other types go on to re-read the start year.
    if (type == IncrementalType::Income) return;
    YearManager* year = yearManager.Get();
    if (!year || !IncrementalManager::Instance) return;
    // Replaces the year with the start year rather than adding to it, so repeated purchases do not
    // pile up here.
    year->SetYear(IncrementalManager::Instance->GetStartYear());
    const bool stepChanged = StepChanged();
    ShowYear();
    // Uses StartTransform instead of OnTransform, so there is no turn round and no dance pick.
    if (stepChanged) SetTriggers(AnimationParameters::StartTransform);
}

void PlayerManager::ChangeGameEndYear(int decrement) {
    YearManager* year = yearManager.Get();
    if (!year) return;
    year->DecrementYear(decrement);
    ShowYear();
    TransformationManager* transformation = transformationManager.Get();
    // The flag is refreshed only when the step moved, unlike in ApplyGate, which refreshes it for
    // every game-end gate.
    if (transformation && transformation->OnYearChangeGameEnd()) SetMaxEra();
}

bool PlayerManager::IsYearZero() const {
    const YearManager* year = yearManager.Get();
    // A missing year manager answers false, so it is not mistaken for a year that has run down to
    // zero.
    return year && year->Year() == 0;
}

void PlayerManager::StopRun() {
    if (RunnerPlayerController* runner = runnerPlayerController.Get()) runner->Active = false;
    if (SplineRoadDecisionController* fork = splineRoadDecisionController.Get()) fork->StopCarry();
    for (const PowerField& row : kPowerFields) {
        if (Component* power = row.power(*this)) power->SetEnabled(false);
    }
    SetBools(AnimationParameters::Walk, false);
    SetBools(AnimationParameters::Idle, true);
}

void PlayerManager::OnLevelWonDefault() {
    // The runner is stopped before the turn starts.
    if (RunnerPlayerController* runner = runnerPlayerController.Get()) runner->Active = false;
    if (GameObject* movee = horizontalMovee.Get()) {
        Transform& t = movee->transform();
        const Vector3 facing = t.eulerAngles();
        // Half a turn from her current heading, with pitch and roll kept: a yaw of 90 goes to 270.
        // Runs for one second.
        Tweens::DORotate(t, {facing.x, facing.y + 180.0f, facing.z}, kTurnToCameraSeconds);
    }
    for (const Ref<VirtualCamera>& camera : {playerFollowCam, gameEndFollowCam}) {
        // Detached with the world pose kept, so a turning parent no longer carries these cameras
        // along.
        if (camera) camera->transform().SetParent(nullptr, true);
    }
    if (VirtualCamera* camera = gameEndCam.Get()) camera->SetPriority(kGameEndCamPriority);
    SetBools(AnimationParameters::Walk, false);
    // Idle is cleared as well as Walk, so neither of the two flags OnLevelStart handles stays set
    // after the win.
    SetBools(AnimationParameters::Idle, false);
}

void PlayerManager::ChangeToLastClothes() {
    YearManager* year = yearManager.Get();
    // Jumps to the year of the table's last transformation, so the step check below works from
    // that year. Without a table the year stays as it is.
    if (year && unlockedTable) year->SetYear(unlockedTable->GetLastTransformationData().year);
    // The result is ignored on purpose: the call is needed for its effect, and the trigger fires
    // even if the step was already reached.
    StepChanged();
    SetTriggers(AnimationParameters::StartTransform);
}

void PlayerManager::SetTriggers(AnimationParameters parameter) {
    // Like the two setters below, does nothing when no animation controller is assigned, so
    // callers need no check of their own.
    if (AnimationController* animation = animationController.Get()) animation->SetTrigger(parameter);
}

void PlayerManager::SetIntegers(AnimationParameters parameter, int value) {
    if (AnimationController* animation = animationController.Get()) animation->SetInt(parameter, value);
}

void PlayerManager::SetBools(AnimationParameters parameter, bool value) {
    if (AnimationController* animation = animationController.Get()) animation->SetBool(parameter, value);
}

void PlayerManager::OnGameStartTransform() {
    SetTriggers(AnimationParameters::StartTransform);
}

void PlayerManager::SetMaxEra() {
    // Writes false as well as true, so the flag is cleared when a falling year takes the step from
    // 11 back to 10.
    SetBools(AnimationParameters::IsMaxEra, TransformationStep() == kLastStep);
}

void PlayerManager::ShowYear() {
    TimeCanvasManager* canvas = timeCanvasManager.Get();
    const YearManager* year = yearManager.Get();
    // Does not refresh by itself when the year changes; code that changes the year calls ShowYear
    // afterwards if the canvas should follow.
    if (canvas && year) canvas->OnYearChange(year->Year());
}

int PlayerManager::TransformationStep() const {
    const TransformationManager* transformation = transformationManager.Get();
    // Falls back to step 0 without a manager, which makes SetMaxEra clear the flag.
    return transformation ? transformation->currentTransformationIndex : 0;
}

}  // namespace pelmora
