// The game-end road: builds the climbing multiplier zones and their obstacles, then runs the end.
#include "gameend/GameEndManager.h"

#include "age/YearDrain.h"
#include "flow/GameManager.h"
#include "flow/Utility.h"
#include "gameend/GameEndEndReachManager.h"
#include "gameend/GameEndMultiplierMaterialHelper.h"
#include "platform/animation/Animator.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/math/ScalarMath.h"
#include "platform/math/Quat.h"
#include "platform/math/Random.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TextMesh.h"
#include "powers/AnimationParameters.h"
#include "run/MathGateController.h"
#include "run/PlayerManager.h"
#include "run/RunnerPlayerController.h"
#include "services/Orvane_Manager.h"
#include "services/RemoteConfigManager.h"

#include <algorithm>
#include <charconv>

namespace pelmora {
namespace {

// Sideways distance of an obstacle from the middle of the road, used as its local x: negative on
// the left, positive on the right.
constexpr float kObstacleSideX = 1.21875f;
constexpr float kObstacleLift = 0.5f;
constexpr float kSwitchSideChance = 0.75f;
// Lowest factor an obstacle can draw, and also the least value allowed for the top of that range.
constexpr float kMinObstacleFactor = 0.5f;
constexpr float kProbeRadius = 0.5f;
constexpr float kProbeDistance = 3.0f;
constexpr float kSceneDelaySeconds = 1.0f;
constexpr const char* kDoorState = "DoorOpenAnimation";
constexpr const char* kWinReason = "notSet";
// Given in the movee's own space, so the probe begins one unit above her and reaches down to the
// zone from there.
const Vector3 kProbeOrigin{0.0f, 1.0f, 0.0f};

// The zone number its object's name gives, or 0 when the name is not a decimal number of 1 or more.
int ZoneNumber(const GameObject& zone) {
    const std::string& name = zone.name();
    int number = 0;
    const auto [end, ec] = std::from_chars(name.data(), name.data() + name.size(), number);
    return ec == std::errc{} && end == name.data() + name.size() && number > 0 ? number : 0;
}

// The zone a road shape belongs to: the shape's own object, or the nearest parent named by a number.
int ZoneNumberAbove(Transform* t) {
    // The walk stops at the first number it meets, so a child object with a plain number for a
    // name would hide the zone's own number.
    for (; t; t = t->parent()) {
        if (const int number = ZoneNumber(t->gameObject())) return number;
    }
    return 0;
}

void ShowZoneNumber(GameObject& zone, int number) {
    const std::string text = "x" + std::to_string(number);
    for (TextMesh* label : zone.GetComponentsInChildren<TextMesh>(true)) label->text = text;
}

}  // namespace

void GameEndManager::Setup() {
    Transform* roadStart = gameEndRoadStart ? &gameEndRoadStart->transform() : &transform();
    if (gameEndMultiplierCount < 1) {
        Debug::LogError("Game-end road: gameEndMultiplierCount " + std::to_string(gameEndMultiplierCount) +
                        " is below 1; building one zone. Give the level record a count of 1 or more");
        // The corrected count is stored in the field because CheckRoad compares zone numbers with
        // it and OpenDoor divides by it.
        gameEndMultiplierCount = 1;
    }
    if (expectedOutcome < 0) {
        Debug::LogError("Game-end road: expectedOutcome " + std::to_string(expectedOutcome) +
                        " is below 0; the obstacles take nothing off. Give the record a positive number");
        expectedOutcome = 0;
    }
    // Clearing the side makes the first obstacle of this build draw its own side. Zones must then
    // be built in rising order, since DrawFactor reuses what zones 0 and 1 drew.
    obstacleSide_ = ObstacleSide::None;
    const int count = gameEndMultiplierCount;
    for (int i = 0; i < count; ++i) BuildZone(*roadStart, i);
    PlaceScenes(*roadStart);
}

void GameEndManager::PlaceScenes(const Transform& roadStart) {
    GameObject* scenes = endGameScenes.Get();
    if (!scenes) return;
    // The count comes with each level, so the set goes to the end of the last zone as well as to its
    // height; x stays.
    Transform& t = scenes->transform();
    const float count = static_cast<float>(gameEndMultiplierCount);
    // Zone origins lie at whole steps, so the far edge is half a step past the last one. With 10
    // zones 4 units apart, the last origin is at 36 and the scenes go to 38.
    const Vector3 end = roadStart.position() + roadStart.forward() * (gameEndRoadOffset * (count - 0.5f));
    t.SetPosition({t.position().x, gameEndVerticalOffset * count, end.z});
}

void GameEndManager::BuildZone(Transform& roadStart, int i) {
    const float step = static_cast<float>(i);
    const Vector3 at = roadStart.position() + roadStart.forward() * (gameEndRoadOffset * step) +
                       roadStart.up() * (gameEndVerticalOffset * step);
    GameObject* zone = engine().templates().Instantiate(gameEndRoad, at, Quat::Identity(), &roadStart);
    if (!zone) return;
    zone->transform().SetLocalRotation(Quat::Euler(-90.0f, 180.0f, 0.0f));
    ShowZoneNumber(*zone, i + 1);
    // The name is what CheckRoad reads back as the multiplier, so it must stay a bare number,
    // starting from 1.
    zone->SetName(std::to_string(i + 1));
    // Seeding per zone fixes the draws that follow, in this order: obstacle or not, factor, then
    // side. An extra draw in between would change the later ones.
    Random::InitState(zone->GetInstanceID());
    const int draw = Random::Range(0, gameEndMultiplierCount);
    // With 10 zones, 10 / 4 is 2, so draws 3 to 9 give an obstacle, seven cases in ten. The last
    // zone stays free.
    const bool hasObstacle = draw > gameEndMultiplierCount / 4 && i < gameEndMultiplierCount - 1;
    // Drawn even when the zone gets no obstacle, because later zones need the factors of zones 0
    // and 1.
    const float factor = DrawFactor(i);
    if (hasObstacle) BuildObstacle(i, factor);
    if (MeshRenderer* mesh = zone->GetComponentInChildren<MeshRenderer>()) {
        std::shared_ptr<Material> colour =
            gameEndRoadMaterials.empty()
                ? nullptr
                : gameEndRoadMaterials[static_cast<std::size_t>(i) % gameEndRoadMaterials.size()];
        // The order matters: the side material goes in slot 0 and the colour in slot 1, where the
        // zone's lighting looks for the colour to copy.
        mesh->SetSharedMaterials({roadSideSharedMaterial, colour});
    }
}

float GameEndManager::DrawFactor(int i) {
    // Keeps the range from turning upside down when maxObstacleMultiplier is set below the
    // minimum.
    const float top = std::max(kMinObstacleFactor, maxObstacleMultiplier);
    if (i == 0) return firstMultiplier = Random::Range(kMinObstacleFactor, top);
    if (i == 1) return secondMultipler = Random::Range(kMinObstacleFactor, top);
    return Random::Range(0, 2) == 1 ? secondMultipler : firstMultiplier;
}

void GameEndManager::BuildObstacle(int i, float factor) {
    Transform* start = gameEndObtsacleStart ? &gameEndObtsacleStart->transform() : &transform();
    const float step = static_cast<float>(i);
    const Vector3 at = start->position() + start->forward() * (gameEndObstacleOffset * step) +
                       start->up() * (gameEndVerticalOffset * step + kObstacleLift);
    GameObject* obstacle = engine().templates().Instantiate(gameEndObstacle, at, Quat::Identity(), start);
    if (!obstacle) return;
    Transform& t = obstacle->transform();
    t.SetLocalRotation(Quat::Euler(-90.0f, 0.0f, 0.0f));
    // The first obstacle takes either side evenly; later ones change sides three times in four.
    // Zones without an obstacle leave the remembered side as it was.
    if (obstacleSide_ == ObstacleSide::None)
        obstacleSide_ = Random::Range(0, 2) == 0 ? ObstacleSide::Left : ObstacleSide::Right;
    else if (Random::Range(0.0f, 1.0f) <= kSwitchSideChance)
        obstacleSide_ = obstacleSide_ == ObstacleSide::Left ? ObstacleSide::Right : ObstacleSide::Left;
    Vector3 local = t.localPosition();
    local.x = obstacleSide_ == ObstacleSide::Left ? -kObstacleSideX : kObstacleSideX;
    t.SetLocalPosition(local);
    MathGateController* gate = obstacle->GetComponentInChildren<MathGateController>();
    if (!gate) return;
    gate->mathGateData->operation = Operation::Deduction;
    gate->mathGateData->amount = ObstacleAmount(factor, expectedOutcome);
    gate->UpdateVisually();
}

int GameEndManager::ObstacleAmount(float factor, int expected) {
    // The cast drops the fraction before the rounding: factor 0.75 with 90 expected is 67.5, cut
    // to 67, which becomes 65.
    return Utility::RoundOff(static_cast<int>(factor * static_cast<float>(expected)));
}

void GameEndManager::OnPlayerEntered(PlayerManager& hub) {
    gameEndStarted = true;
    playerManager = Ref<PlayerManager>(hub);
    playerTransform = hub.horizontalMovee;
}

void GameEndManager::Start() {
    if (RemoteConfigManager::Instance)
        yearDecreasePerSecond = RemoteConfigManager::Instance->GetYearDecreasePerSecond();
    // Checked after the remote value is taken, so a bad number from either the scene or the remote
    // setting gets the default.
    if (yearDecreasePerSecond < 1) {
        // Without a drain a girl who dodges every obstacle would never stop.
        Debug::LogError("\"YearDecreasePerSecond_1_3\" " + std::to_string(yearDecreasePerSecond) +
                        " is below 1; draining 437 years a second");
        yearDecreasePerSecond = kDefaultYearDecreasePerSecond;
    }
}

void GameEndManager::Update() {
    if (!gameEndStarted) return;
    PlayerManager* hub = playerManager.Get();
    if (!hub) return;
    // Draining comes first so that CheckYear sees this frame's loss, and the road is read before
    // it so that the pay-out uses the zone she is on now.
    Drain(*hub);
    CheckRoad();
    CheckYear(*hub);
    OpenDoor();
}

void GameEndManager::Drain(PlayerManager& hub) {
    // Only whole years reach the hub. At 437 a second, a frame of 0.02 seconds is worth 8.74
    // years, so the accumulator has to live on between frames.
    const int years = YearDrain::Drain(currentYearDecreased, Time::deltaTime(), yearDecreasePerSecond);
    if (years > 0) hub.ChangeGameEndYear(years);
}

void GameEndManager::CheckRoad() {
    GameObject* movee = playerTransform.Get();
    if (!movee) return;
    RaycastHit hit;
    const Vector3 origin = movee->transform().TransformPoint(kProbeOrigin);
    // When nothing is hit, currentMultiplier keeps the last zone found.
    if (!Physics::SphereCast(origin, kProbeRadius, -transform().up(), hit, kProbeDistance, gameEndRoadMask))
        return;
    Transform& shape = hit.collider->transform();
    const int number = ZoneNumberAbove(&shape);
    if (number == 0) {
        if (!unnamedZoneLogged_)
            Debug::LogError("Game-end road: the zone \"" + shape.gameObject().name() +
                            "\" is not named by its number; its multiplier is not counted");
        unnamedZoneLogged_ = true;
    } else {
        currentMultiplier = number;
        if (number == gameEndMultiplierCount) ReachLastZone();
    }
    // Runs on each frame she is over the zone, which relies on ColorSelf ignoring repeated calls.
    if (auto* light = shape.gameObject().GetComponentInParent<GameEndMultiplierMaterialHelper>())
        light->ColorSelf();
}

void GameEndManager::ReachLastZone() {
    EndRoad();
    Ref<GameEndManager> self(this);
    StartCoroutine(Utility::Delay(kSceneDelaySeconds, [self] {
        if (GameEndManager* road = self.Get()) road->StartClosingScene();
    }));
}

void GameEndManager::StartClosingScene() {
    PlayerManager* hub = playerManager.Get();
    GameObject* movee = playerTransform.Get();
    GameEndEndReachManager* closing = gameEndEndReachManager.Get();
    if (closing && movee) {
        closing->OnGameEndSceneReached(*movee);
    } else if (GameManager::Instance) {
        // No closing scene to play: the level is won at the last zone all the same.
        GameManager::Instance->GameWon(kWinReason);
    }
    // The runner is switched off on both paths, after the scene or the win has been started.
    if (RunnerPlayerController* runner = hub ? hub->runnerPlayerController.Get() : nullptr)
        runner->Active = false;
}

void GameEndManager::CheckYear(PlayerManager& hub) {
    GameManager* game = GameManager::Instance;
    if (!hub.IsYearZero() || !game || game->gameOver) return;
    // The last zone may have ended the road in this frame's road check: its result stands, reported once.
    if (gameEndStarted) EndRoad();
    hub.SetTriggers(AnimationParameters::GameEnd);
    hub.OnLevelWonDefault();
    game->GameWon(kWinReason);
}

void GameEndManager::EndRoad() {
    gameEndStarted = false;
    if (GameManager* game = GameManager::Instance)
        game->multipliedCoins =
            ScalarMath::SaturatedInt(std::int64_t{game->accumulatedCoin} * currentMultiplier);
    if (Orvane_Manager::Instance) Orvane_Manager::Instance->GameEndMultiplierReached(currentMultiplier);
}

void GameEndManager::OpenDoor() {
    if (!doorAnimator) return;
    const float target = static_cast<float>(currentMultiplier) / (gameEndMultiplierCount * 0.5f);
    doorOpenLerp = ScalarMath::Lerp(doorOpenLerp, target, std::min(1.0f, 2.0f * Time::deltaTime()));
    PoseDoor(doorOpenLerp);
}

void GameEndManager::PoseDoor(float openFraction) {
    Animator* door = doorAnimator.Get();
    if (!door) return;
    // At speed 0 the clip does not advance by itself, so the door shows just the fraction passed
    // in.
    door->SetSpeed(0.0f);
    door->Play(kDoorState, 0, openFraction);
}

}  // namespace pelmora
