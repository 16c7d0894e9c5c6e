// Outfits are registered by girl type; weapons are one model instance per step, so each step's group
// switches on and off on its own.
#include "content/TransformationContent.h"

#include "age/TransformationDataHelper.h"
#include "age/TransformationManager.h"
#include "age/TransformationTable.h"
#include "app/StateReport.h"
#include "flow/GirlType.h"
#include "flow/Tag.h"
#include "platform/animation/SkinnedMeshRenderer.h"
#include "platform/assets/AddressableAssets.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/model/ModelInstance.h"
#include "platform/model/Models.h"
#include "powers/BoneSetter.h"
#include "powers/EnvironmentManager.h"
#include "services/CharMeshAddressableUtility.h"

#include <array>
#include <string>
#include <vector>

namespace pelmora {
namespace {

constexpr const char* kThresholds = "transformationThresholds";
constexpr const char* kUnlockedMember = "gameEndUnlocked";
constexpr int kStepCount = 12;
constexpr const char* kRightGrip = "RightHandGrip";
constexpr const char* kLeftGrip = "LeftHandGrip";

/// The weapon model of each step (Models/Weapons/<name>); null for a step without one.
struct StepWeapons {
    GirlType type;
    std::array<const char*, kStepCount> names;
};

// The warrior's weapon grows with her: blades, a spear, a bow, pistols, a great sword, a heavy gun.
constexpr StepWeapons kWeapons[] = {
    {GirlType::Warrior,
     {"Sword", "Sword", "Spear", "Spear", "Bow", "Bow", "Pistol", "Pistol", "GreatSword", "GreatSword",
      "HeavyGun", "HeavyGun"}},
    {GirlType::Witch,
     {"Staff", "Staff", "Staff", "Staff", "Staff", "Staff", "Staff", "Staff", "Staff", "Staff", "Staff",
      "Staff"}},
    {GirlType::Singer,
     {"Microphone", "Microphone", "Microphone", "Microphone", "Microphone", "Microphone", "Microphone",
      "Microphone", "Microphone", "Microphone", "Microphone", "Microphone"}},
};

AssetReference OutfitReference(GirlType type) {
    return AssetReference{"Outfits/" + std::string(GirlTypeName(type))};
}

GameObject& BuildOutfitLoader() {
    GameObject& object = GameObject::Create(TransformationContent::kOutfitLoader);
    auto& loader = object.AddComponent<CharMeshAddressableUtility>();
    for (GirlType type : kAllGirlTypes) loader.addressableDictionary.emplace(type, OutfitReference(type));
    return object;
}

GameObject* WeaponAt(Transform* grip, const char* name) {
    if (!grip) return nullptr;
    std::shared_ptr<const Model> model = Models::Load(std::string("Models/Weapons/") + name);
    if (!model) return nullptr;  // logged by the loader; the step goes without its weapon
    GameObject& weapon = ModelInstance::Instantiate(model, grip).gameObject();
    weapon.SetActive(false);
    return &weapon;
}

std::vector<ObjectList> BuildWeapons(const StepWeapons& steps, Transform& girl) {
    Transform* right = SkinnedMeshRenderer::FindDepthFirst(girl, kRightGrip);
    Transform* left = SkinnedMeshRenderer::FindDepthFirst(girl, kLeftGrip);
    if (!right || !left) {
        Debug::LogWarning(std::string("The girl has no ") + kRightGrip + " or " + kLeftGrip + "; the " +
                          std::string(GirlTypeName(steps.type)) + " carries no weapons");
    }
    std::vector<ObjectList> groups(kStepCount);
    for (int i = 0; i < kStepCount; ++i) {
        const char* name = steps.names[static_cast<size_t>(i)];
        // The bow is held in the left hand, every other weapon in the right.
        GameObject* weapon = name ? WeaponAt(std::string_view(name) == "Bow" ? left : right, name) : nullptr;
        if (weapon) groups[static_cast<size_t>(i)].gameObjects.emplace_back(*weapon);
    }
    return groups;
}

void AddWeapons(TransformationManager& manager, Transform& girl) {
    for (const StepWeapons& steps : kWeapons) {
        std::vector<ObjectList> groups = BuildWeapons(steps, girl);
        if (steps.type == GirlType::Warrior) manager.warriorWeapons = std::move(groups);
        if (steps.type == GirlType::Witch) manager.witchWeapons = std::move(groups);
        if (steps.type == GirlType::Singer) manager.singerWeapons = std::move(groups);
    }
}

}  // namespace

void TransformationContent::PrepareOutfit(GameObject& outfit) {
    for (SkinnedMeshRenderer* mesh : outfit.GetComponentsInChildren<SkinnedMeshRenderer>(true)) {
        BoneSetter& setter = mesh->gameObject().AddComponent<BoneSetter>();
        setter.boneNames = mesh->BoneNames();
        if (Transform* root = mesh->rootBone()) setter.skeletonRoot = Ref<GameObject>(root->gameObject());
    }
}

void TransformationContent::Register(Engine& engine) {
    AddressableAssets& assets = engine.GetModule<AddressableAssets>();
    for (GirlType type : kAllGirlTypes) {
        assets.RegisterModel(OutfitReference(type).key, "Models/" + OutfitReference(type).key, PrepareOutfit);
    }
    engine.templates().Register(kOutfitLoader, BuildOutfitLoader);
}

TransformationManager& TransformationContent::Build(GameObject& movee) {
    auto normal = TransformationTable::LoadResource(kThresholds);
    auto unlocked = TransformationTable::LoadResource(kThresholds, kUnlockedMember);
    // The helper starts before the transformations read the tables at the level start.
    auto& helper = movee.AddComponent<TransformationDataHelper>();
    helper.transformationTable = normal;
    helper.gameEndUnlockedTable = unlocked;
    auto& manager = movee.AddComponent<TransformationManager>();
    manager.transformationTable = normal;
    manager.gameEndUnlockedTable = unlocked;
    manager.horizontalMovee = Ref<GameObject>(movee);
    manager.characterAddressableGo = kOutfitLoader;
    // The scene's environment look is built before the player.
    manager.environmentManager =
        Ref<EnvironmentManager>(movee.engine().FindObjectOfType<EnvironmentManager>());
    Transform* hips = SkinnedMeshRenderer::FindDepthFirst(movee.transform(), "Hips");
    if (!hips) Debug::LogWarning("The girl has no Hips below the movee; outfits cannot be bound to her");
    Transform* model = hips ? hips->parent() : nullptr;
    manager.charHip = hips ? Ref<GameObject>(hips->gameObject()) : Ref<GameObject>();
    manager.charMeshParent = Ref<GameObject>(model ? model->gameObject() : movee);
    if (Transform* body = model ? model->Find("Body") : nullptr)
        manager.baseBody = Ref<GameObject>(body->gameObject());
    AddWeapons(manager, model ? *model : movee.transform());
    return manager;
}

void TransformationContent::AddStateFields(StateReport& report) {
    report.Add("transformationIndex", []() -> nlohmann::json {
        GameObject* movee = GameObject::FindWithTag(Tag::PLAYER);
        TransformationManager* manager = movee ? movee->GetComponent<TransformationManager>() : nullptr;
        return manager ? manager->currentTransformationIndex : 0;
    });
}

}  // namespace pelmora
