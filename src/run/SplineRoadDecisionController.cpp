// The fork: door choice from the level and the unlocked packs, entry detection, the carry and the fade.
#include "run/SplineRoadDecisionController.h"

#include "flow/GameManager.h"
#include "platform/core/Debug.h"
#include "platform/core/GameObject.h"
#include "platform/curves/PathFollower.h"
#include "platform/curves/Spline.h"
#include "platform/math/Random.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/tween/Tweens.h"
#include "progression/PackAvailabilityController.h"
#include "run/PlayerManager.h"
#include "run/RunnerPlayerController.h"
#include "services/Orvane_Manager.h"

#include <algorithm>
#include <string>

namespace pelmora {
namespace {

constexpr float kDoorFadeSeconds = 0.5f;

// Without the availability manager (a bare scene) only the two types every player has are offered.
std::vector<GirlType> UnlockedGirls() {
    if (PackAvailabilityController::Instance) return PackAvailabilityController::Instance->GetUnlockedGirls();
    return {GirlType::Princess, GirlType::Warrior};
}

// True implies that the availability manager exists, which is why SetupDoorTypes uses Instance
// without testing it again.
bool PackRecentlyUnlocked() {
    return PackAvailabilityController::Instance &&
           PackAvailabilityController::Instance->IsPackRecentlyUnlocked();
}

int CurrentLevel() {
    return GameManager::Instance ? GameManager::Instance->level : 1;
}

// Goes through the mapped doors only: a type with no entry, or with an empty one, leaves its side
// without a visible door.
void ShowOnly(const GirlTypeToGO& doors, GirlType shown) {
    for (const auto& [type, door] : doors) {
        if (door) door->SetActive(type == shown);
    }
}

}  // namespace

GirlType SplineRoadDecisionController::GetGirlFromAvailableCharacters(const std::vector<GirlType>& exclusions,
                                                                      int lvlOffset) const {
    std::vector<GirlType> girls = UnlockedGirls();
    std::erase_if(girls, [&](GirlType g) {
        return std::find(exclusions.begin(), exclusions.end(), g) != exclusions.end();
    });
    // Princess and Warrior are always unlocked and at most one type is excluded, so n >= 1; a level
    // number below 1 (never stored, but cheap to survive) still lands inside the list.
    if (girls.empty()) return GirlType::Princess;
    const int n = static_cast<int>(girls.size());
    const int index = (((CurrentLevel() % n) + lvlOffset) % n + n) % n;
    return girls[static_cast<std::size_t>(index)];
}

void SplineRoadDecisionController::SetupDoorTypes() {
    GirlType left = GirlType::Princess;
    GirlType right = GirlType::Warrior;
    if (PackRecentlyUnlocked()) {
        // A newly unlocked pack is sure to be offered. The other door is drawn with that type
        // excluded, so the two differ, and chance decides only the sides.
        const GirlType recent = PackAvailabilityController::Instance->LastUnlockedPack();
        const GirlType other = GetGirlFromAvailableCharacters({recent}, 0);
        const bool recentLeft = Random::Range(0, 2) == 0;
        left = recentLeft ? recent : other;
        right = recentLeft ? other : recent;
    } else if (UnlockedGirls().size() >= 3) {
        // With n types, offsets 0 and 2 land on different entries, since 2 is not a multiple of
        // any n from 3 up. Level 4 with five types offers entry 4 on the left and (4 + 2) % 5 = 1
        // on the right.
        left = GetGirlFromAvailableCharacters({}, 0);
        right = GetGirlFromAvailableCharacters({}, 2);
        if (right == left) right = GetGirlFromAvailableCharacters({}, 3);
    } else if (Random::Range(0, 2) == 0) {
        // With fewer than three types the level plays no part: the pair stays Princess and Warrior
        // and only the sides may change.
        std::swap(left, right);
    }
    leftGirlType = left;
    rightGirlType = right;
    ShowDoors();
}

void SplineRoadDecisionController::ShowDoors() {
    // Hiding the other doors too keeps one door per side when the choice is made again.
    ShowOnly(leftDoorDictionary, leftGirlType);
    ShowOnly(rightDoorDictionary, rightGirlType);
}

void SplineRoadDecisionController::FixedUpdate() {
    // SetSplineFollower sets the flag on the first entry and nothing here clears it, so a fork
    // chooses once.
    if (!isSplineSet) ProbeEntry();
}

void SplineRoadDecisionController::ProbeEntry() {
    const Transform& fork = transform();
    const Vector3 centre = fork.TransformPoint(boxCastCenter);
    if (Physics::OverlapBoxNonAlloc(centre, boxCastHalfSize, colliders.data(), 1, fork.rotation(),
                                    boxCastLayer) < 1)
        return;
    GameObject& shape = colliders[0]->gameObject();
    const bool isLeft = shape.transform().position().x < 0.0f;
    // A forced type changes only what she becomes. The side she entered still decides which door
    // fades, and the event still names the two types on offer beside the chosen one.
    const GirlType chosen = forcedGirlType.value_or(isLeft ? leftGirlType : rightGirlType);
    if (auto* hub = shape.GetComponentInParent<PlayerManager>()) hub->ChangeGirlType(chosen);
    if (Orvane_Manager::Instance) {
        Orvane_Manager::Instance->GirlTypeDecisionGatesSelectedEvent(std::string(GirlTypeName(leftGirlType)),
                                                                     std::string(GirlTypeName(rightGirlType)),
                                                                     std::string(GirlTypeName(chosen)));
    }
    SetSplineFollower(shape);
    MakeDoorMaterialTransparent(isLeft);
}

void SplineRoadDecisionController::SetSplineFollower(GameObject& playerShape) {
    // Set first: a fork whose scene data cannot carry her still lets her through once.
    isSplineSet = true;
    // Expects the shape directly under the player root and the movee as the root's first child. A
    // missing link anywhere makes curve null, so the single check below covers the whole chain.
    Transform* root = playerShape.transform().parent();
    Transform* movee = root && root->childCount() > 0 ? root->GetChild(0) : nullptr;
    // The side is taken from the movee, because steering shifts the movee and not the root.
    Spline* curve = movee ? (movee->position().x < 0.0f ? leftSpline : rightSpline).Get() : nullptr;
    if (!curve || !temporaryPlayerParent || !temporaryPlayerParentSplineFollower) {
        Debug::LogError(
            "The fork cannot carry the player: it needs leftSpline, rightSpline, "
            "temporaryPlayerParent with a PathFollower, and a player root above the shape; "
            "she runs on without the carry");
        return;
    }
    // These handles are what OnSplineFollowerEndReached works with, since the follower passes it
    // nothing but a percentage.
    playerManagerTransform = root->gameObject();
    horiontalMoveeTransform = movee->gameObject();
    runnerPlayerController = root->gameObject().GetComponent<RunnerPlayerController>();
    // The runner would otherwise keep pushing the root forward and clamping the movee while the
    // carrier moves them.
    if (runnerPlayerController) runnerPlayerController->SetEnabled(false);
    temporaryPlayerParentTransform = temporaryPlayerParent;
    Transform& carrier = temporaryPlayerParent->transform();
    tempSplineSample = curve->EvaluatePosition(0.0);
    // The carrier goes to the start of the curve before the root is attached; attached first, she
    // would be dragged along by that jump.
    carrier.SetPosition(tempSplineSample);
    root->SetParent(&carrier, true);
    PathFollower& follower = *temporaryPlayerParentSplineFollower;
    follower.followMode = FollowMode::Uniform;
    follower.SetSpline(curve);
    follower.followSpeed = playerSpeed;
    follower.follow = true;
    // The listener holds a handle and tests it, so a follower that arrives after this fork is gone
    // calls nothing.
    Ref<SplineRoadDecisionController> self(this);
    follower.AddEndReachedListener([self](double percent) {
        if (self) self->OnSplineFollowerEndReached(percent);
    });
    follower.Rebuild();
}

void SplineRoadDecisionController::OnSplineFollowerEndReached(double /*percent*/) {
    GameObject* root = playerManagerTransform.Get();
    GameObject* movee = horiontalMoveeTransform.Get();
    GameObject* carrier = temporaryPlayerParentTransform.Get();
    if (!root || !movee || !carrier) return;
    root->transform().SetParent(nullptr, true);
    // The movee is taken off so that moving the root onto the carrier does not shift the visible
    // girl. Put back, it keeps its world place and gets a new local offset: with an unturned root
    // at x = 4 and the movee at x = 5, local x becomes 1.
    movee->transform().SetParent(nullptr, true);
    root->transform().SetPosition(carrier->transform().position());
    movee->transform().SetParent(&root->transform(), true);
    // The root's first child is the movee: the runner and the probes rely on it.
    movee->transform().SetAsFirstSibling();
    // Comes last, once root and movee are joined again, because the runner's clamp works on the
    // movee's local x, measured from the new root position.
    if (runnerPlayerController) runnerPlayerController->SetEnabled(true);
}

void SplineRoadDecisionController::StopCarry() {
    if (PathFollower* follower = temporaryPlayerParentSplineFollower.Get()) follower->follow = false;
}

void SplineRoadDecisionController::MakeDoorMaterialTransparent(bool isleft) {
    for (const Ref<MeshRenderer>& part : isleft ? leftDoorRenderers : rightDoorRenderers) {
        // All parts of the door share one material from here on, so the single tween below fades
        // them together.
        if (part) part->SetSharedMaterial(doorTransparentMaterial);
    }
    // Only the branch not taken is switched off: entering on the left hides rightLevel.
    if (GameObject* other = (isleft ? rightLevel : leftLevel).Get()) other->SetActive(false);
    std::shared_ptr<Material> material = doorTransparentMaterial;
    if (!material) return;
    // Both lambdas own a share of the material, so it lives as long as the tween does. The fade
    // starts from whatever colour the material has at that time and ends fully transparent.
    Tweens::To<Color>(
        this, [material] { return material->color(); },
        [material](const Color& c) { material->SetColorValue(c); }, Color{0.0f, 0.0f, 0.0f, 0.0f},
        kDoorFadeSeconds);
}

void SplineRoadDecisionController::OnDestroy() {
    // The see-through material is shared data: left faded, every later fork's door would start invisible.
    if (doorTransparentMaterial) doorTransparentMaterial->SetColorValue(Color::White());
}

}  // namespace pelmora
