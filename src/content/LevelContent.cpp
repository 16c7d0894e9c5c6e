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
// The puff is the transformation's pool kind; it hands itself back once it has played out.
constexpr PooleableObject kPuffKind = PooleableObject::CloudBurst;
constexpr float kPuffLifetime = 1.0f;

GameObject& BuildMoneyStack() {
    GameObject& root = GameObject::Create(std::string(PooleableObjectName(PooleableObject::MoneyStack)));
    GameObject& bills = GameObject::Create("Bills", &root.transform());
    bills.transform().SetLocalScale({0.45f, 0.18f, 0.25f});
    bills.AddComponent<MeshRenderer>(PrimitiveType::Box,
                                     Material::Create("MoneyStack", Color{0.25f, 0.7f, 0.3f, 1}));
    return root;
}

GameObject& BuildPuff() {
    GameObject& root = GameObject::Create(std::string(PooleableObjectName(kPuffKind)));
    auto& particles = root.AddComponent<ParticleSystem>();
    particles.emission.burstCount = 24;
    particles.duration = 0.6f;
    particles.startLifetime = 0.6f;
    particles.startSpeed = 2.5f;
    particles.startSize = 0.45f;
    particles.startColor = Color{1.0f, 0.85f, 0.95f, 1.0f};
    particles.endColor = Color{1.0f, 1.0f, 1.0f, 0.0f};
    root.AddComponent<PlayEffectOnEnable>();
    auto& despawner = root.AddComponent<SelfDespawner>();
    despawner.selfDespwnTime = kPuffLifetime;
    despawner.pooleableObjectType = kPuffKind;
    return root;
}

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
    engine.templates().Register(std::string(PooleableObjectName(kPuffKind)), BuildPuff);
}

void LevelContent::AddToFirstScene(Engine& engine) {
    GameObject& poolerObject = engine.CreateGameObject("ObjectPooler");
    auto& pooler = poolerObject.AddComponent<ObjectPooler>();
    pooler.m_PoolableObjectDictionary.emplace(PooleableObject::MoneyStack,
                                              MakePool(PooleableObject::MoneyStack, kMoneyStackPoolCount));
    pooler.m_PoolableObjectDictionary.emplace(kPuffKind, MakePool(kPuffKind, kPuffPoolCount));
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
