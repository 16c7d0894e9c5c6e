// Scene data of the levels subsystem: the level templates by record name, the pools, and the managers.
#include "content/LevelContent.h"

#include "content/ForkContent.h"
#include "content/PlayEffectOnEnable.h"
#include "levels/LevelManager.h"
#include "levels/ObjectPooler.h"
#include "levels/SelfDespawner.h"
#include "platform/core/Engine.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "progression/IncrementalManager.h"

#include <string>

namespace pelmora {
namespace {

// Pool sizes: a branch pays out a few men at a time, and a transformation shows one puff.
constexpr int kMoneyStackPoolCount = 16;
constexpr int kPuffPoolCount = 4;
// A few men die at once at most: the weapons hit one man per attack.
constexpr int kHitEffectPoolCount = 3;
// The puff is the transformation's pool kind; it hands itself back once it has played out.
constexpr PooleableObject kPuffKind = PooleableObject::CloudBurst;
constexpr float kBurstLifetime = 1.0f;
const Color kPuffColor{1.0f, 0.85f, 0.95f, 1.0f};

GameObject& BuildMoneyStack() {
    GameObject& root = GameObject::Create(std::string(PooleableObjectName(PooleableObject::MoneyStack)));
    GameObject& bills = GameObject::Create("Bills", &root.transform());
    bills.transform().SetLocalScale({0.45f, 0.18f, 0.25f});
    bills.AddComponent<MeshRenderer>(PrimitiveType::Box,
                                     Material::Create("MoneyStack", Color{0.25f, 0.7f, 0.3f, 1}));
    return root;
}

// A burst of particles that hands itself back to its pool once it has played out.
GameObject& BuildBurst(PooleableObject kind, const Color& color) {
    GameObject& root = GameObject::Create(std::string(PooleableObjectName(kind)));
    auto& particles = root.AddComponent<ParticleSystem>();
    particles.emission.burstCount = 24;
    particles.duration = 0.6f;
    particles.startLifetime = 0.6f;
    particles.startSpeed = 2.5f;
    particles.startSize = 0.45f;
    particles.startColor = color;
    particles.endColor = Color{1.0f, 1.0f, 1.0f, 0.0f};
    root.AddComponent<PlayEffectOnEnable>();
    auto& despawner = root.AddComponent<SelfDespawner>();
    despawner.selfDespwnTime = kBurstLifetime;
    despawner.pooleableObjectType = kind;
    return root;
}

// The effects a projectile or blow leaves where it hits a man, each in the colour of its weapon.
struct HitEffect {
    PooleableObject kind;
    Color color;
};
const HitEffect kHitEffects[] = {
    {PooleableObject::BulletExplosionFire, {1.0f, 0.6f, 0.2f, 1.0f}},
    {PooleableObject::ArrowExplosion, {0.9f, 0.85f, 0.6f, 1.0f}},
    {PooleableObject::LifeExplosion, {0.4f, 1.0f, 0.5f, 1.0f}},
    {PooleableObject::LightningExplosion, {0.7f, 0.8f, 1.0f, 1.0f}},
    {PooleableObject::EarthExplosion, {0.6f, 0.45f, 0.25f, 1.0f}},
    {PooleableObject::FireExplosion, {1.0f, 0.35f, 0.1f, 1.0f}},
    {PooleableObject::ShadowExplosion, {0.35f, 0.2f, 0.45f, 1.0f}},
    {PooleableObject::ArcaneExplosion, {0.8f, 0.4f, 1.0f, 1.0f}},
    {PooleableObject::FrostExplosion, {0.6f, 0.9f, 1.0f, 1.0f}},
    {PooleableObject::LightExplosion, {1.0f, 1.0f, 0.75f, 1.0f}},
    {PooleableObject::StormExplosion, {0.5f, 0.6f, 0.9f, 1.0f}},
    {PooleableObject::BlackHoleExplosion, {0.15f, 0.1f, 0.25f, 1.0f}},
    {PooleableObject::SingerLvl1_Explosion, {1.0f, 0.5f, 0.8f, 1.0f}},
    {PooleableObject::SingerLvl2_Explosion, {0.9f, 0.4f, 1.0f, 1.0f}},
    {PooleableObject::SingerLvl3_Explosion, {0.5f, 0.7f, 1.0f, 1.0f}},
    {PooleableObject::SingerLvl4_Explosion, {1.0f, 0.85f, 0.3f, 1.0f}},
};

Pool MakePool(PooleableObject kind, int count) {
    Pool pool;
    pool.ObjectTemplate = std::string(PooleableObjectName(kind));
    pool.initialPoolCount = count;
    return pool;
}

}  // namespace

NameToGo LevelContent::TemplateDictionary() {
    NameToGo dictionary;
    for (std::string_view name :
         {kRoad, kMathGate, kDualMathGate, kMovingMathGate, kKissableDude, kGameEndRoad}) {
        dictionary.emplace(std::string(name), std::string(name));
    }
    return dictionary;
}

void LevelContent::RegisterTemplates(Engine& engine) {
    engine.templates().Register(std::string(PooleableObjectName(PooleableObject::MoneyStack)),
                                BuildMoneyStack);
    engine.templates().Register(std::string(PooleableObjectName(kPuffKind)),
                                []() -> GameObject& { return BuildBurst(kPuffKind, kPuffColor); });
    for (const HitEffect& effect : kHitEffects) {
        engine.templates().Register(std::string(PooleableObjectName(effect.kind)), [effect]() -> GameObject& {
            return BuildBurst(effect.kind, effect.color);
        });
    }
}

void LevelContent::AddToFirstScene(Engine& engine) {
    GameObject& poolerObject = engine.CreateGameObject("ObjectPooler");
    auto& pooler = poolerObject.AddComponent<ObjectPooler>();
    pooler.m_PoolableObjectDictionary.emplace(PooleableObject::MoneyStack,
                                              MakePool(PooleableObject::MoneyStack, kMoneyStackPoolCount));
    pooler.m_PoolableObjectDictionary.emplace(kPuffKind, MakePool(kPuffKind, kPuffPoolCount));
    for (const HitEffect& effect : kHitEffects)
        pooler.m_PoolableObjectDictionary.emplace(effect.kind, MakePool(effect.kind, kHitEffectPoolCount));
    engine.CreateGameObject("IncrementalManager").AddComponent<IncrementalManager>();
}

LevelManager& LevelContent::AddToDevScene(Engine& engine) {
    GameObject& left = engine.CreateGameObject("LeftDecisionGate");
    // Both branches begin where the fork's curves meet again: the fork hides the one she did not take.
    left.transform().SetPosition(ForkContent::BranchStart());
    GameObject& right = engine.CreateGameObject("RightDecisionGate");
    right.transform().SetPosition(ForkContent::BranchStart());
    auto& manager = engine.CreateGameObject("LevelManager").AddComponent<LevelManager>();
    manager.leftDecisionGate = &left.transform();
    manager.rightDecisionGate = &right.transform();
    // Only names whose templates exist: records of subsystems not built yet are skipped quietly.
    for (const auto& [name, templateName] : TemplateDictionary()) {
        if (engine.templates().Has(templateName)) manager.GODict.emplace(name, templateName);
    }
    manager.originalMaxLevel = kBuiltInLevelCount;
    return manager;
}

}  // namespace pelmora
