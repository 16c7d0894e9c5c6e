#include "gameend/GameEndEndReachManager.h"

#include "flow/ExtensionMethods.h"
#include "flow/GameManager.h"
#include "gameend/GameEndClothesManager.h"
#include "gameend/GameEndManager.h"
#include "platform/animation/Animator.h"
#include "platform/assets/AddressableAssets.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/tween/Tweens.h"
#include "powers/AnimationController.h"
#include "powers/MenStackingManager.h"
#include "run/PlayerManager.h"
#include "services/CharMeshAddressableUtility.h"
#include "services/Orvane_Manager.h"

#include <string>

namespace pelmora {
namespace {

constexpr int kSceneCameraPriority = 200;  // above every other camera of the level
constexpr float kOpeningWalkSeconds = 2.0f;
constexpr float kWaitSeconds = 0.5f;
constexpr float kWalkSeconds = 2.0f;
constexpr float kJumpSeconds = 1.0f;
constexpr float kJumpHeight = 2.0f;
constexpr float kTurnSeconds = 0.5f;
constexpr float kBusDelay = 0.35f;
constexpr float kBusSeconds = 2.0f;
constexpr float kBusHopHeight = 20.0f;
constexpr float kBusReach = 10.0f;
constexpr float kBusDrop = 10.0f;
constexpr float kSuperHeroFaceBackSeconds = 1.0f;
constexpr const char* kWinReason = "notSet";
constexpr const char* kGroomKiss = "Kiss";

}  // namespace

// The flag keeps repeated calls of SetGameEndScene from registering the handlers twice, which
// would run them twice per load. It is set even if a creator is absent, so both creators must be
// assigned before the first call.
void GameEndEndReachManager::Subscribe() {
    if (subscribed_) return;
    subscribed_ = true;
    if (CharMeshAddressableUtility* sets = gameEndSceneAdressableCreator.Get())
        sets->onObjectLoaded.Subscribe(this, &GameEndEndReachManager::OnSetLoaded);
    if (CharMeshAddressableUtility* cloths = clothObjectCreator.Get())
        cloths->onObjectLoaded.Subscribe(this, &GameEndEndReachManager::OnClothLoaded);
}

// Undoes Subscribe, so that a creator that outlives this object does not call into it.
void GameEndEndReachManager::OnDestroy() {
    if (!subscribed_) return;
    if (CharMeshAddressableUtility* sets = gameEndSceneAdressableCreator.Get())
        sets->onObjectLoaded.Unsubscribe(this, &GameEndEndReachManager::OnSetLoaded);
    if (CharMeshAddressableUtility* cloths = clothObjectCreator.Get())
        cloths->onObjectLoaded.Unsubscribe(this, &GameEndEndReachManager::OnClothLoaded);
}

// May be called again to switch type. The handlers are registered before anything is requested, so
// a load cannot finish unheard.
void GameEndEndReachManager::SetGameEndScene(GirlType girlType) {
    currentGirlType = girlType;
    Subscribe();
    if (CharMeshAddressableUtility* sets = gameEndSceneAdressableCreator.Get()) {
        // A switch after a set has arrived brings another set: the old one must not stay on the stage.
        if (GameObject* previous = sets->tempGo.Get())
            engine().GetModule<AddressableAssets>().ReleaseInstance(*previous);
        sets->CreateAddressable(girlType);
    }
    if (GameObject* old = cloth.Get()) engine().Destroy(*old);
    // With the reference cleared, PlaceCloth leaves the outgoing model alone if the new set
    // arrives before the new clothes.
    cloth = nullptr;
    // Once unlocked there is no change of clothes at the end, so no model is put on display.
    if (GameEndClothesManager::IsGameEndClothesUnlocked(girlType)) return;
    if (CharMeshAddressableUtility* cloths = clothObjectCreator.Get()) cloths->CreateAddressable(girlType);
}

// Wires the arrived set into this object and hands its door animator to the road's GameEndManager.
// Parts that the set lacks are passed over, and the fields for them keep their earlier value.
void GameEndEndReachManager::OnSetLoaded(GameObject* set) {
    if (!set) return;
    Transform& root = set->transform();
    Transform* door = root.Find(kDoor);
    Animator* doorAnimation = door ? door->gameObject().GetComponentInChildren<Animator>(true) : nullptr;
    if (GameEndManager* road = gameEndManager.Get(); road && doorAnimation)
        road->doorAnimator = Ref<Animator>(*doorAnimation);
    if (currentGirlType == GirlType::SuperHero) {
        if (Transform* bus = root.Find(kSuperHeroBus)) superHeroBus = Ref<GameObject>(bus->gameObject());
    }
    // Has to come before PlaceCloth, which needs the clothesChangePosition found here.
    TakeMarkers(root);
    // Filed under the type that is current at arrival, the same type by which the ending later
    // picks its camera.
    if (VirtualCamera* camera = set->GetComponentInChildren<VirtualCamera>(true))
        CameraOf(currentGirlType) = Ref<VirtualCamera>(*camera);
    PlaceCloth();
}

void GameEndEndReachManager::TakeMarkers(Transform& set) {
    // The strings are the names searched for in the set, so their spelling is part of the
    // contract: correcting one here alone would leave its field unfilled.
    const std::pair<std::string_view, Ref<GameObject>*> markers[] = {
        {"princessFirstMovementPosition", &princessFirstMovementPosition},
        {"pricenssJumpPosition", &pricenssJumpPosition},
        {"witchWalkPosition", &witchWalkPosition},
        {"witchJumpPosition", &witchJumpPosition},
        {"warriorWalkPosition", &warriorWalkPosition},
        {"warriorJumpPosition", &warriorJumpPosition},
        {"brideWalkPosition", &brideWalkPosition},
        {"singerJumpPosition", &singerJumpPosition},
        {"superHeroWalkPosition", &superHeroWalkPosition},
        {"baddieMWalkPosition", &baddieMWalkPosition},
        {"highFashionWalkPosition", &highFashionWalkPosition},
        {"clothesChangePosition", &clothesChangePosition},
    };
    for (const auto& [name, field] : markers) {
        if (Transform* marker = ExtensionMethods::FindInChildren(set, name))
            *field = Ref<GameObject>(marker->gameObject());
    }
    // The groom is looked up in whatever set arrives; OnBrideEnd is the ending that uses his
    // animator.
    if (Transform* groom = set.Find(kGroom)) {
        if (Animator* animation = groom->gameObject().GetComponentInChildren<Animator>(true))
            brideGameEndGuy = Ref<Animator>(*animation);
    }
}

void GameEndEndReachManager::OnClothLoaded(GameObject* loaded) {
    if (!loaded) return;
    cloth = Ref<GameObject>(*loaded);
    PlaceCloth();
}

// Called from both load handlers because the set and the clothes may arrive in either order. The
// first call finds one of the two absent and does nothing; the second puts the model on the
// marker.
void GameEndEndReachManager::PlaceCloth() {
    GameObject* shown = cloth.Get();
    GameObject* point = clothesChangePosition.Get();
    if (!shown || !point) return;
    shown->transform().SetPosition(point->transform().position());
    shown->transform().SetRotation(point->transform().rotation());
}

// Returns the field itself, so OnSetLoaded can assign through it. Princess, and a value outside
// the enumeration, end at princessSceneCamera.
Ref<VirtualCamera>& GameEndEndReachManager::CameraOf(GirlType girlType) {
    switch (girlType) {
        case GirlType::Warrior:
            return warriorSceneCamera;
        case GirlType::Witch:
            return witchSceneCamera;
        case GirlType::Bride:
            return brideSceneCamera;
        case GirlType::Singer:
            return singerSceneCamera;
        case GirlType::SuperHero:
            return superHeroCamera;
        case GirlType::Baddie:
            return baddieCamera;
        case GirlType::HighFashion:
            return highFashionCamera;
        case GirlType::Princess:
            break;
    }
    return princessSceneCamera;
}

void GameEndEndReachManager::OnGameEndSceneReached(GameObject& movee) {
    // Stored before an ending is chosen: the steps below reach the girl through this reference,
    // and without it they turn into plain waits.
    playerHorizontalMovee = Ref<GameObject>(movee);
    CharMeshAddressableUtility* sets = gameEndSceneAdressableCreator.Get();
    // The endings need the set's markers and camera. Winning here keeps a slow or failed load from
    // leaving the player stuck at the end of the road.
    if (!sets || !sets->tempGo) {
        Debug::LogWarning("The closing set of " + std::string(GirlTypeName(currentGirlType)) +
                          " has not loaded: the level is won without its closing scene");
        if (GameManager::Instance) GameManager::Instance->GameWon(kWinReason);
        return;
    }
    switch (currentGirlType) {
        case GirlType::Princess:
            OnPrincessEnd();
            break;
        case GirlType::Warrior:
            OnWarriorEnd();
            break;
        case GirlType::Witch:
            OnWitchEnd();
            break;
        case GirlType::Bride:
            OnBrideEnd();
            break;
        case GirlType::Singer:
            OnSingerEnd();
            break;
        case GirlType::SuperHero:
            OnSuperHeroEnd();
            break;
        case GirlType::Baddie:
            OnBaddieEnd();
            break;
        case GirlType::HighFashion:
            OnHighFashionEnd();
            break;
    }
}

// Looked up at each use instead of being kept, so no pointer is carried across the change of
// clothes in the middle of the timeline.
AnimationController* GameEndEndReachManager::GirlAnimation() const {
    GameObject* movee = playerHorizontalMovee.Get();
    return movee ? movee->GetComponentInChildren<AnimationController>() : nullptr;
}

void GameEndEndReachManager::SetGirlBool(AnimationParameters parameter, bool value) const {
    if (AnimationController* animation = GirlAnimation()) animation->SetBool(parameter, value);
}

void GameEndEndReachManager::SetGirlTrigger(AnimationParameters parameter) const {
    if (AnimationController* animation = GirlAnimation()) animation->SetTrigger(parameter);
}

// The opening shared by the endings. The switch to idle and the unlocking happen at once, while
// the walk and the change of clothes are only appended and happen as the timeline plays.
void GameEndEndReachManager::MutualSequenceStart(Sequence& timeline) {
    SetGirlBool(AnimationParameters::Walk, false);
    SetGirlBool(AnimationParameters::Idle, true);
    // Must be read before the flag is set just below; read afterwards it would be false on the
    // first visit too, and the clothes would never change.
    const bool firstArrival = !GameEndClothesManager::IsGameEndClothesUnlocked(currentGirlType);
    if (firstArrival) {
        // Stored now and not when the timeline ends, so the unlock survives if the game is closed
        // during the scene.
        GameEndClothesManager::SetGameEndClothesUnlocked(currentGirlType, true);
        if (Orvane_Manager::Instance) Orvane_Manager::Instance->GirlLastClothUnlocked(currentGirlType);
    }
    AppendWalkBools(timeline);
    // Later visits make this walk as well. If the marker is absent, a wait of the same 2 s keeps
    // the following steps on time.
    if (GameObject* movee = playerHorizontalMovee.Get(); movee && clothesChangePosition)
        timeline.Append(Tweens::DOMove(movee->transform(), clothesChangePosition->transform().position(),
                                       kOpeningWalkSeconds)
                            ->SetEase(Ease::Linear));
    else
        timeline.AppendInterval(kOpeningWalkSeconds);
    if (!firstArrival) return;
    Ref<GameEndEndReachManager> self(this);
    // Placed after the walk, so it runs when she reaches the clothes. She puts them on and the
    // displayed model goes in the same callback, so the two are not seen side by side.
    timeline.AppendCallback([self] {
        GameEndEndReachManager* manager = self.Get();
        if (!manager) return;
        GameObject* movee = manager->playerHorizontalMovee.Get();
        if (PlayerManager* hub = movee ? movee->GetComponentInParent<PlayerManager>() : nullptr)
            hub->ChangeToLastClothes();
        if (GameObject* shown = manager->cloth.Get()) manager->engine().Destroy(*shown);
        manager->cloth = nullptr;
    });
}

// Returns the timeline with the opening already on it, and the ending appends its own steps.
// Completion belongs to the whole sequence, so GameWon waits for those later steps although it is
// registered before them.
SequencePtr GameEndEndReachManager::BeginTimeline() {
    timeline_ = Tweens::Sequence(&gameObject());
    MutualSequenceStart(*timeline_);
    timeline_->OnComplete([] {
        if (GameManager::Instance) GameManager::Instance->GameWon(kWinReason);
    });
    return timeline_;
}

// Stops the stacked men from following before she leaves the road. The endings that need this call
// it before they build the timeline.
void GameEndEndReachManager::ReleaseStackedMen() {
    GameObject* movee = playerHorizontalMovee.Get();
    if (MenStackingManager* men = movee ? movee->GetComponentInParent<MenStackingManager>() : nullptr)
        men->StopFollow();
}

void GameEndEndReachManager::AppendCamera(Sequence& timeline, Ref<VirtualCamera>& camera) {
    Ref<VirtualCamera> shown = camera;
    timeline.AppendCallback([shown] {
        if (VirtualCamera* live = shown.Get()) live->SetPriority(kSceneCameraPriority);
    });
}

// Cuts to the set's camera, then holds for 0.5 s before the ending's own movement starts.
void GameEndEndReachManager::OpenSteps(Sequence& timeline, Ref<VirtualCamera>& camera) {
    AppendCamera(timeline, camera);
    timeline.AppendInterval(kWaitSeconds);
}

// Two callbacks without an interval between them: Idle goes off first, then Walk comes on, at the
// same point of the timeline. Walk stays on until a later step clears it.
void GameEndEndReachManager::AppendWalkBools(Sequence& timeline) {
    Ref<GameEndEndReachManager> self(this);
    timeline.AppendCallback([self] {
        if (GameEndEndReachManager* manager = self.Get())
            manager->SetGirlBool(AnimationParameters::Idle, false);
    });
    timeline.AppendCallback([self] {
        if (GameEndEndReachManager* manager = self.Get())
            manager->SetGirlBool(AnimationParameters::Walk, true);
    });
}

void GameEndEndReachManager::AppendTrigger(Sequence& timeline, AnimationParameters parameter) {
    Ref<GameEndEndReachManager> self(this);
    timeline.AppendCallback([self, parameter] {
        if (GameEndEndReachManager* manager = self.Get()) manager->SetGirlTrigger(parameter);
    });
}

// The destination is read while the timeline is built, so moving the marker afterwards has no
// effect. A missing girl or marker becomes a wait of equal length, which keeps later triggers and
// the win on schedule.
void GameEndEndReachManager::AppendMove(Sequence& timeline, const Ref<GameObject>& marker) {
    GameObject* movee = playerHorizontalMovee.Get();
    if (!movee || !marker) {
        timeline.AppendInterval(kWalkSeconds);
        return;
    }
    timeline.Append(Tweens::DOMove(movee->transform(), marker->transform().position(), kWalkSeconds)
                        ->SetEase(Ease::Linear));
}

// One hop of height 2 lasting 1 s, with the same fallback to a wait as AppendMove. The animation
// is separate: callers append the Jump trigger just before this step.
void GameEndEndReachManager::AppendJump(Sequence& timeline, const Ref<GameObject>& marker) {
    GameObject* movee = playerHorizontalMovee.Get();
    if (!movee || !marker) {
        timeline.AppendInterval(kJumpSeconds);
        return;
    }
    timeline.Append(
        Tweens::DOJump(movee->transform(), marker->transform().position(), kJumpHeight, 1, kJumpSeconds));
}

// Takes over the marker's own rotation; it does not turn her to look at the marker. That is why an
// ending can pass the marker she is already standing on.
void GameEndEndReachManager::AppendTurnTo(Sequence& timeline, const Ref<GameObject>& marker) {
    GameObject* movee = playerHorizontalMovee.Get();
    if (!movee || !marker) {
        timeline.AppendInterval(kTurnSeconds);
        return;
    }
    timeline.Append(Tweens::DORotate(movee->transform(), marker->transform().eulerAngles(), kTurnSeconds)
                        ->SetEase(Ease::Linear));
}

// When `linear` is false the turn keeps the tween library's default easing.
void GameEndEndReachManager::AppendFaceBack(Sequence& timeline, float seconds, bool linear) {
    GameObject* movee = playerHorizontalMovee.Get();
    if (!movee) {
        timeline.AppendInterval(seconds);
        return;
    }
    // Relative, so she turns from wherever she faces when the step begins.
    TweenPtr turn =
        Tweens::DORotate(movee->transform(), {0.0f, 180.0f, 0.0f}, seconds, RotateMode::FastBeyond360)
            ->SetRelative();
    if (linear) turn->SetEase(Ease::Linear);
    timeline.Append(turn);
}

// Throws the bus away from the girl while it spins once. Start, heading and landing are computed
// when the step is appended, before she has walked or turned.
void GameEndEndReachManager::AppendBusFlight(Sequence& timeline) {
    GameObject* busObject = superHeroBus.Get();
    GameObject* movee = playerHorizontalMovee.Get();
    if (!busObject || !movee) {
        // Counts the delay once for each of the two tweens: 0.35 * 2 + 2 = 2.7 s.
        timeline.AppendInterval(kBusDelay * 2.0f + kBusSeconds);
        return;
    }
    Transform& bus = busObject->transform();
    // With the bus at (0, 12, 50) and the girl facing (0, 0, 1), the landing is (0, 2, 60): 10
    // further along her heading and 10 lower.
    const Vector3 landing =
        bus.position() + movee->transform().forward() * kBusReach - Vector3(0.0f, kBusDrop, 0.0f);
    // For an upright bus this adds 360 to the y angle. The end angle equals the start angle, so
    // the rotation needs FastBeyond360 to make the full turn instead of the shortest one, which is
    // none.
    const Vector3 spun = bus.eulerAngles() + bus.up() * 360.0f;
    timeline.Append(Tweens::DOJump(bus, landing, kBusHopHeight, 1, kBusSeconds)->SetDelay(kBusDelay));
    // Joined, not appended, so the spin accompanies the hop.
    timeline.Join(Tweens::DORotate(bus, spun, kBusSeconds, RotateMode::FastBeyond360)->SetDelay(kBusDelay));
}

// Walks, jumps, then turns her back towards where she came from. With the opening the steps last 2
// + 0.5 + 2 + 1 + 0.5 = 6 s; the closing trigger adds no time, so the win is reported as that pose
// begins.
void GameEndEndReachManager::OnPrincessEnd() {
    ReleaseStackedMen();
    SequencePtr timeline = BeginTimeline();
    OpenSteps(*timeline, princessSceneCamera);
    AppendWalkBools(*timeline);
    AppendMove(*timeline, princessFirstMovementPosition);
    AppendTrigger(*timeline, AnimationParameters::Jump);
    AppendJump(*timeline, pricenssJumpPosition);
    AppendFaceBack(*timeline, kTurnSeconds, true);
    AppendTrigger(*timeline, AnimationParameters::GameEnd);
}

void GameEndEndReachManager::OnWarriorEnd() {
    SequencePtr timeline = BeginTimeline();
    OpenSteps(*timeline, warriorSceneCamera);
    AppendWalkBools(*timeline);
    AppendMove(*timeline, warriorWalkPosition);
    AppendTrigger(*timeline, AnimationParameters::Jump);
    AppendJump(*timeline, warriorJumpPosition);
    // The landing marker also gives the final facing, so its rotation in the set matters as much
    // as its position.
    AppendTurnTo(*timeline, warriorJumpPosition);
    AppendTrigger(*timeline, AnimationParameters::Lean);
}

void GameEndEndReachManager::OnWitchEnd() {
    SequencePtr timeline = BeginTimeline();
    OpenSteps(*timeline, witchSceneCamera);
    AppendWalkBools(*timeline);
    AppendMove(*timeline, witchWalkPosition);
    AppendTrigger(*timeline, AnimationParameters::Jump);
    Ref<GameEndEndReachManager> self(this);
    // Walk was switched on before the move and would otherwise stay on through the jump and the
    // closing pose.
    timeline->AppendCallback([self] {
        if (GameEndEndReachManager* manager = self.Get())
            manager->SetGirlBool(AnimationParameters::Walk, false);
    });
    AppendJump(*timeline, witchJumpPosition);
    AppendTurnTo(*timeline, witchJumpPosition);
    AppendTrigger(*timeline, AnimationParameters::GameEnd);
}

void GameEndEndReachManager::OnBrideEnd() {
    SequencePtr timeline = BeginTimeline();
    OpenSteps(*timeline, brideSceneCamera);
    AppendWalkBools(*timeline);
    AppendMove(*timeline, brideWalkPosition);
    Ref<GameEndEndReachManager> self(this);
    // She has arrived, so she stands idle while turning instead of walking on the spot.
    timeline->AppendCallback([self] {
        GameEndEndReachManager* manager = self.Get();
        if (!manager) return;
        manager->SetGirlBool(AnimationParameters::Walk, false);
        manager->SetGirlBool(AnimationParameters::Idle, true);
    });
    AppendTurnTo(*timeline, brideWalkPosition);
    // Both triggers are fired in one callback so that the groom and the bride start the kiss
    // together. Without a groom animator she still plays her part.
    timeline->AppendCallback([self] {
        GameEndEndReachManager* manager = self.Get();
        if (!manager) return;
        if (Animator* groom = manager->brideGameEndGuy.Get()) groom->SetTrigger(kGroomKiss);
        manager->SetGirlTrigger(AnimationParameters::KissMan);
    });
}

// There is no second walk: she jumps to the stage straight from the clothes, so the steps last 2 +
// 0.5 + 1 + 0.5 = 4 s.
void GameEndEndReachManager::OnSingerEnd() {
    ReleaseStackedMen();
    SequencePtr timeline = BeginTimeline();
    OpenSteps(*timeline, singerSceneCamera);
    AppendTrigger(*timeline, AnimationParameters::Jump);
    AppendJump(*timeline, singerJumpPosition);
    AppendTurnTo(*timeline, singerJumpPosition);
    AppendTrigger(*timeline, AnimationParameters::GameEnd);
}

void GameEndEndReachManager::OnSuperHeroEnd() {
    SequencePtr timeline = BeginTimeline();
    OpenSteps(*timeline, superHeroCamera);
    AppendTrigger(*timeline, AnimationParameters::Jump);
    // Here the walk marker is a landing point: she reaches it by jumping, and it also sets the way
    // she faces for the punch.
    AppendJump(*timeline, superHeroWalkPosition);
    AppendTurnTo(*timeline, superHeroWalkPosition);
    AppendTrigger(*timeline, AnimationParameters::Punch);
    // Follows the punch trigger directly; the delay inside the flight gives the blow time to land
    // before the bus moves.
    AppendBusFlight(*timeline);
    AppendFaceBack(*timeline, kSuperHeroFaceBackSeconds, false);
    timeline->AppendInterval(kWaitSeconds);
    AppendTrigger(*timeline, AnimationParameters::GameEnd);
}

// The ending shared by Baddie and HighFashion, which differ only in camera and marker. The same
// marker gives both the place and the facing.
void GameEndEndReachManager::PoseEnd(Ref<VirtualCamera>& camera, const Ref<GameObject>& marker) {
    ReleaseStackedMen();
    SequencePtr timeline = BeginTimeline();
    OpenSteps(*timeline, camera);
    AppendWalkBools(*timeline);
    AppendMove(*timeline, marker);
    AppendTurnTo(*timeline, marker);
    AppendTrigger(*timeline, AnimationParameters::Pose);
    // A trigger takes no time on the timeline, so this wait keeps the pose on screen for 0.5 s
    // before the win is reported.
    timeline->AppendInterval(kWaitSeconds);
}

void GameEndEndReachManager::OnBaddieEnd() {
    PoseEnd(baddieCamera, baddieMWalkPosition);
}

void GameEndEndReachManager::OnHighFashionEnd() {
    PoseEnd(highFashionCamera, highFashionWalkPosition);
}

}  // namespace pelmora
