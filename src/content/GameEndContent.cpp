// The game-end road as scene data: a climbing run of coloured zones with kerbs, "xN" painted on each,
// obstacle gates on some of them, and the closing scenes at the top.
#include "content/GameEndContent.h"

#include "content/StateReport.h"
#include "content/ClosingSetContent.h"
#include "content/ContentLayers.h"
#include "content/GateTemplates.h"
#include "content/RunnerContent.h"
#include "gameend/GameEndClothesManager.h"
#include "gameend/GameEndManager.h"
#include "gameend/GameEndMultiplierMaterialHelper.h"
#include "gameend/GameEndVerticalMover.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Engine.h"
#include "platform/math/Quat.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TextMesh.h"
#include "run/PlayerManager.h"

#include <memory>
#include <string>
#include <vector>

namespace pelmora {
namespace {

// The road turns every zone by this (Euler degrees), so a zone is built lying in its own x-y plane: after
// the turn its local z is world up, its local y world forward and its local x world left.
const Vector3 kZoneTurn{-90.0f, 180.0f, 0.0f};
// And every obstacle by this: its local z is world up, its local -y world forward.
const Vector3 kObstacleTurn{-90.0f, 0.0f, 0.0f};
constexpr float kObstacleLift = 0.5f;  // the road lifts each obstacle by this above its zone
constexpr float kKerbWidth = 0.6f;
constexpr float kTextSize = 10.0f;
constexpr int kGameEndFollowStartPriority = 0;  // the hub raises it to 50 at the entry
constexpr int kWonCameraStartPriority = 0;      // and this one to 100 when the years run out

struct GameEndMaterials {
    std::vector<std::shared_ptr<Material>> zones{
        Material::Create("ZoneRose", Color::FromBytes(240, 110, 160)),
        Material::Create("ZoneViolet", Color::FromBytes(160, 110, 235)),
        Material::Create("ZoneSky", Color::FromBytes(90, 170, 240)),
        Material::Create("ZoneMint", Color::FromBytes(90, 210, 160)),
        Material::Create("ZoneSun", Color::FromBytes(250, 190, 80)),
    };
    std::shared_ptr<Material> side = Material::Create("ZoneSide", Color::FromBytes(250, 246, 250));
};

// Surface (submesh 1) between two kerbs (submesh 0), top face at local z = 0.
std::shared_ptr<const Mesh> ZoneMesh(const GameEndLook& look) {
    const float t = look.zoneThickness;
    const float kerbX = look.zoneWidth * 0.5f + kKerbWidth * 0.5f;
    const Vector3 kerbScale{kKerbWidth, look.zoneLength, t + 0.15f};
    return Mesh::Compose(
        "GameEndZone",
        {{PrimitiveType::Box, PartPlacement({0, 0, -t * 0.5f}, {}, {look.zoneWidth, look.zoneLength, t}), 1},
         {PrimitiveType::Box, PartPlacement({-kerbX, 0, -t * 0.5f + 0.075f}, {}, kerbScale), 0},
         {PrimitiveType::Box, PartPlacement({kerbX, 0, -t * 0.5f + 0.075f}, {}, kerbScale), 0}});
}

// The number painted flat on the zone, on a dark plate that keeps it readable on every zone colour, lit
// or not; it turns in the road's plane so that any camera reads it the right way round.
void AddZoneText(Transform& zone) {
    GameObject& label = GameObject::Create("MultiplierText", &zone);
    label.transform().SetLocalPosition({0, 0, 0.02f});
    // Flat on the road and facing up once the road has turned the zone.
    label.transform().SetLocalRotation(glm::inverse(Quat::Euler(kZoneTurn)) * Quat::Euler(90.0f, 0, 0));
    TextMesh& text = label.AddComponent<TextMesh>();
    text.fontSize = kTextSize;
    text.color = Color::White();
    text.facing = TextFacing::Readable;
    text.plateColor = Color::FromBytes(30, 20, 50, 140);
}

GameObject& BuildZone(const GameEndMaterials& m, const GameEndLook& look,
                      const std::shared_ptr<const Mesh>& mesh) {
    GameObject& zone = GameObject::Create(std::string(GameEndContent::kZone));
    zone.SetLayer(ContentLayers::Road);
    auto& shape = zone.AddComponent<BoxCollider>();
    const float width = look.zoneWidth + 2.0f * kKerbWidth;
    shape.SetCenter({0, 0, -look.zoneThickness * 0.5f});
    shape.SetSize({width, look.zoneLength, look.zoneThickness});
    GameObject& body = GameObject::Create("Mesh", &zone.transform());
    auto& renderer = body.AddComponent<MeshRenderer>(mesh, m.side);
    renderer.SetSharedMaterials({m.side, m.zones.front()});
    AddZoneText(zone.transform());
    auto& light = zone.AddComponent<GameEndMultiplierMaterialHelper>();
    light.meshRenderer = Ref<MeshRenderer>(renderer);
    light.sideRoadMaterial = m.side;
    light.activatedColor = look.litColor;
    light.animationTime = look.lightSeconds;
    return zone;
}

// A road gate (a copy of the run's single gate) stood upright inside the turned obstacle holder.
GameObject& BuildObstacle(Engine& engine) {
    GameObject& holder = GameObject::Create(std::string(GameEndContent::kObstacle));
    GameObject* gate = engine.templates().Instantiate(GateTemplates::kMathGate, &holder.transform());
    if (!gate) return holder;
    gate->transform().SetLocalRotation(glm::inverse(Quat::Euler(kObstacleTurn)));
    gate->transform().SetLocalPosition({0, 0, -kObstacleLift});
    return holder;
}

GameObject& BuildRoad(const GameEndMaterials& m, const GameEndLook& look) {
    GameObject& root = GameObject::Create(std::string(GameEndContent::kGameEndRoad));
    root.SetLayer(ContentLayers::GameEnd);
    auto& entry = root.AddComponent<BoxCollider>();
    entry.SetIsTrigger(true);
    entry.SetCenter({0, 1.5f, 0.25f});
    entry.SetSize({look.zoneWidth + 2.0f * kKerbWidth, 3.0f, 0.5f});
    auto& road = root.AddComponent<GameEndManager>();
    // Zone i is centred i zone lengths ahead, so zone 1 begins at the entry.
    GameObject& zones = GameObject::Create("GameEndRoadStart", &root.transform());
    zones.transform().SetLocalPosition({0, 0, look.zoneLength * 0.5f});
    GameObject& obstacles = GameObject::Create("GameEndObstacleStart", &root.transform());
    obstacles.transform().SetLocalPosition({0, 0, look.zoneLength * 0.5f});
    GameObject& scenes = GameObject::Create("EndGameScenes", &root.transform());
    road.gameEndRoadMaterials = m.zones;
    road.roadSideSharedMaterial = m.side;
    road.gameEndRoadStart = Ref<GameObject>(zones);
    road.gameEndObtsacleStart = Ref<GameObject>(obstacles);
    road.endGameScenes = Ref<GameObject>(scenes);
    road.gameEndRoadOffset = look.zoneLength;
    road.gameEndVerticalOffset = look.zoneStep;
    road.gameEndObstacleOffset = look.zoneLength;
    road.gameEndRoad = std::string(GameEndContent::kZone);
    road.gameEndObstacle = std::string(GameEndContent::kObstacle);
    road.gameEndRoadMask = ContentLayers::Mask(ContentLayers::Road);
    road.gameEndMultiplierCount = look.defaultMultiplierCount;
    road.maxObstacleMultiplier = look.maxObstacleMultiplier;
    ClosingSetContent::AddTo(road, scenes);
    return root;
}

VirtualCamera& BuildCamera(const char* name, GameObject& movee, const Vector3& offset, int priority) {
    GameObject& object = GameObject::Create(name);
    VirtualCamera& camera = object.AddComponent<VirtualCamera>();
    camera.followOffset = offset;
    camera.damping = Vector3(0.0f, 0.3f, 0.0f);
    camera.SetFollow(&movee.transform());
    camera.SetPriority(priority);
    return camera;
}

// The road she runs on: the one she entered, else the first one still shown.
GameEndManager* CurrentRoad() {
    GameEndManager* shown = nullptr;
    for (GameEndManager* road : Engine::Current().FindObjectsOfType<GameEndManager>()) {
        if (road->playerManager) return road;
        if (!shown) shown = road;
    }
    return shown;
}

}  // namespace

void GameEndContent::Register(Engine& engine, const GameEndLook& look) {
    auto materials = std::make_shared<GameEndMaterials>();
    std::shared_ptr<const Mesh> mesh = ZoneMesh(look);
    Templates& templates = engine.templates();
    templates.Register(std::string(kZone), [materials, look, mesh]() -> GameObject& {
        return BuildZone(*materials, look, mesh);
    });
    templates.Register(std::string(kObstacle), [&engine]() -> GameObject& { return BuildObstacle(engine); });
    templates.Register(std::string(kGameEndRoad),
                       [materials, look]() -> GameObject& { return BuildRoad(*materials, look); });
    ClosingSetContent::RegisterAssets(engine);
}

void GameEndContent::AddToPlayer(const RunnerPlayer& player, const GameEndLook& look) {
    auto& mover = player.root->AddComponent<GameEndVerticalMover>();
    mover.gameEndRoadMask = ContentLayers::Mask(ContentLayers::Road);
    mover.smoothDampTime = look.heightSmoothTime;
    PlayerManager& hub = *player.playerManager;
    VirtualCamera& follow =
        BuildCamera("GameEndFollowCam", *player.movee, look.followOffset, kGameEndFollowStartPriority);
    follow.transform().SetRotation(Quat::Euler(look.followPitch, 0.0f, 0.0f));
    hub.gameEndFollowCam = Ref<VirtualCamera>(follow);
    // She turns round to face it when the years run out.
    VirtualCamera& won = BuildCamera("GameEndCam", *player.movee, look.wonOffset, kWonCameraStartPriority);
    won.SetLookAt(&player.movee->transform());
    won.lookAtOffset = Vector3(0.0f, 1.2f, 0.0f);
    hub.gameEndCam = Ref<VirtualCamera>(won);
}

void GameEndContent::AddStateFields(StateReport& report) {
    report.Add("currentMultiplier", []() -> nlohmann::json {
        GameEndManager* road = CurrentRoad();
        return road ? nlohmann::json(road->currentMultiplier) : nullptr;
    });
    report.Add("gameEndStarted", [] {
        GameEndManager* road = CurrentRoad();
        return road && road->gameEndStarted;
    });
    report.Add("clothesUnlocked", [] {
        nlohmann::json types = nlohmann::json::array();
        for (GirlType type : kAllGirlTypes) {
            if (GameEndClothesManager::IsGameEndClothesUnlocked(type))
                types.push_back(std::string(GirlTypeName(type)));
        }
        return types;
    });
}

}  // namespace pelmora
