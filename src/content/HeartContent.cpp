// Scene data of the kissing powers: the heart templates and pools, and how far ahead the girl looks.
#include "content/HeartContent.h"

#include "age/TransformationSteps.h"
#include "content/ContentLayers.h"
#include "levels/ObjectPooler.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/math/Quat.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "powers/BaddieKissingManager.h"
#include "powers/HighFashionKissingManager.h"
#include "powers/KissingManager.h"
#include "run/PlayerManager.h"

#include <array>
#include <string>
#include <utility>

namespace pelmora {
namespace {

constexpr int kHeartPoolCount = 6;
// Far enough that a heart crosses a good stretch of road, short enough that she kisses what she faces.
constexpr float kSearchLength = 14.0f;

struct HeartLook {
    PooleableObject kind;
    Color color;
};

// The plain heart is pink; the baddie's darken step by step from red to violet.
constexpr std::array<HeartLook, 5> kHearts = {{
    {PooleableObject::Heart, Color{1.0f, 0.35f, 0.6f, 1.0f}},
    {PooleableObject::BaddieHeart1, Color{0.95f, 0.1f, 0.15f, 1.0f}},
    {PooleableObject::BaddieHeart2, Color{0.75f, 0.05f, 0.3f, 1.0f}},
    {PooleableObject::BaddieHeart3, Color{0.55f, 0.05f, 0.45f, 1.0f}},
    {PooleableObject::BaddieHeart4, Color{0.35f, 0.05f, 0.5f, 1.0f}},
}};

// Two tilted lobes over a point make the heart shape seen while it spins about its up axis.
GameObject& BuildHeart(const HeartLook& look) {
    GameObject& root = GameObject::Create(std::string(PooleableObjectName(look.kind)));
    auto material = Material::Create(std::string(PooleableObjectName(look.kind)), look.color);
    for (const float side : {-1.0f, 1.0f}) {
        GameObject& lobe = GameObject::Create("Lobe", &root.transform());
        lobe.transform().SetLocalPosition({0.12f * side, 0.08f, 0});
        lobe.transform().SetLocalScale({0.28f, 0.28f, 0.14f});
        lobe.AddComponent<MeshRenderer>(PrimitiveType::Sphere, material);
    }
    GameObject& point = GameObject::Create("Point", &root.transform());
    point.transform().SetLocalPosition({0, -0.08f, 0});
    point.transform().SetLocalScale({0.26f, 0.26f, 0.12f});
    point.AddComponent<MeshRenderer>(PrimitiveType::Box, material);
    point.transform().SetLocalRotation(Quat::Euler(0, 0, 45));
    return root;
}

void ConfigureSearch(KissingPower& power, GameObject& movee, GameObject& spawn) {
    power.horizontalMovee = Ref<GameObject>(movee);
    power.heartSpawnPosition = Ref<GameObject>(spawn);
    power.raycastOffset = Vector3(0, 1.0f, 0);
    power.raycastLayer = ContentLayers::Mask(ContentLayers::Man);
    power.raycastLength = kSearchLength;
}

}  // namespace

void HeartContent::RegisterTemplates(Engine& engine) {
    for (const HeartLook& look : kHearts) {
        engine.templates().Register(std::string(PooleableObjectName(look.kind)),
                                    [look]() -> GameObject& { return BuildHeart(look); });
    }
}

void HeartContent::AddPools(ObjectPooler& pooler) {
    for (const HeartLook& look : kHearts) {
        Pool pool;
        pool.ObjectTemplate = std::string(PooleableObjectName(look.kind));
        pool.initialPoolCount = kHeartPoolCount;
        pooler.m_PoolableObjectDictionary.emplace(look.kind, std::move(pool));
    }
}

std::vector<PooleableObject> HeartContent::StepHearts() {
    std::vector<PooleableObject> hearts;
    for (int step = 0; step < kTransformationStepCount; ++step)
        hearts.push_back(kHearts[1 + step / 3].kind);  // three steps each
    return hearts;
}

void HeartContent::ConfigureKissing(GameObject& movee, PlayerManager& hub) {
    GameObject& spawn = GameObject::Create("HeartSpawnPosition", &movee.transform());
    spawn.transform().SetLocalPosition({0, 1.5f, 0.4f});  // at her lips
    KissingManager& princess = *hub.kissingManager;
    ConfigureSearch(princess, movee, spawn);
    princess.heartPrefab = PooleableObject::Heart;
    for (StepHeartKissingPower* power :
         {static_cast<StepHeartKissingPower*>(hub.baddieKissingManager.Get()),
          static_cast<StepHeartKissingPower*>(hub.highFashionKissingManager.Get())}) {
        ConfigureSearch(*power, movee, spawn);
        power->heartPrefabs = StepHearts();
        power->playerManager = Ref<PlayerManager>(hub);
    }
}

}  // namespace pelmora
