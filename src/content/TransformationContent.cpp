// Outfits are registered by girl type; the weapons of each step come from the weapon content.
#include "content/TransformationContent.h"

#include "age/TransformationDataHelper.h"
#include "age/TransformationManager.h"
#include "age/TransformationTables.h"
#include "content/StateReport.h"
#include "content/WeaponContent.h"
#include "flow/GirlType.h"
#include "flow/Tag.h"
#include "platform/animation/SkinnedMeshRenderer.h"
#include "platform/assets/AddressableAssets.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/model/Models.h"
#include "powers/BoneSetter.h"
#include "powers/EnvironmentManager.h"
#include "services/CharMeshAddressableUtility.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pelmora {
namespace {

// The single place where an outfit's key is formed. The registry and the loader's dictionary both
// use it, so a key asked for by the loader is one that Register has entered.
AssetReference OutfitReference(GirlType type) {
    return AssetReference{"Outfits/" + std::string(GirlTypeName(type))};
}

// Handed to the template registry as a builder. It fills the dictionary with references alone; no
// outfit is loaded here.
GameObject& BuildOutfitLoader() {
    GameObject& object = GameObject::Create(TransformationContent::kOutfitLoader);
    auto& loader = object.AddComponent<CharMeshAddressableUtility>();
    for (GirlType type : kAllGirlTypes) loader.addressableDictionary.emplace(type, OutfitReference(type));
    return object;
}

}  // namespace

void TransformationContent::GatherSteps(GameObject& outfit) {
    constexpr std::string_view kSteps = "Outfit";
    Transform& root = outfit.transform();
    Transform* steps = nullptr;
    for (int i = 0; i < root.childCount() && !steps; ++i) {
        if (root.GetChild(i)->gameObject().name().ends_with(kSteps)) steps = root.GetChild(i);
    }
    if (!steps) return;
    const std::string& stepsName = steps->gameObject().name();
    const std::string type = stepsName.substr(0, stepsName.size() - kSteps.size());
    std::vector<std::pair<Transform*, Transform*>> moves;  // gathered first: moving changes the children
    for (int i = 0; i < root.childCount(); ++i) {
        Transform* mesh = root.GetChild(i);
        const std::string& name = mesh->gameObject().name();
        if (!name.starts_with(type + "Step") || !mesh->gameObject().GetComponent<SkinnedMeshRenderer>())
            continue;
        if (Transform* step = steps->Find(name.substr(type.size()))) moves.emplace_back(mesh, step);
    }
    for (const auto& [mesh, step] : moves) mesh->SetParent(step, false);
}

void TransformationContent::PrepareOutfit(GameObject& outfit) {
    GatherSteps(outfit);
    for (SkinnedMeshRenderer* mesh : outfit.GetComponentsInChildren<SkinnedMeshRenderer>(true)) {
        BoneSetter& setter = mesh->gameObject().AddComponent<BoneSetter>();
        setter.boneNames = mesh->BoneNames();
        if (Transform* root = mesh->rootBone()) setter.skeletonRoot = Ref<GameObject>(root->gameObject());
    }
}

void TransformationContent::Register(Engine& engine) {
    AddressableAssets& assets = engine.GetModule<AddressableAssets>();
    for (GirlType type : kAllGirlTypes) {
        // The key is also the path below "Models/": key "Outfits/X" stands for the model
        // "Models/Outfits/X". PrepareOutfit goes along as the step that adds the bone setters.
        assets.RegisterModel(OutfitReference(type).key, "Models/" + OutfitReference(type).key, PrepareOutfit);
    }
    engine.templates().Register(kOutfitLoader, BuildOutfitLoader);
}

TransformationManager& TransformationContent::Build(GameObject& movee) {
    const TransformationTables& tables = movee.engine().GetModule<TransformationTables>();
    const auto& normal = tables.transformationTable;
    const auto& unlocked = tables.gameEndUnlockedTable;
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
    WeaponContent::AddWeapons(manager, model ? *model : movee.transform());
    return manager;
}

void TransformationContent::AddStateFields(StateReport& report) {
    // Reads 0 when there is no player, the same value as for step 0.
    report.Add("transformationIndex", []() -> nlohmann::json {
        GameObject* movee = GameObject::FindWithTag(Tag::PLAYER);
        TransformationManager* manager = movee ? movee->GetComponent<TransformationManager>() : nullptr;
        return manager ? manager->currentTransformationIndex : 0;
    });
}

}  // namespace pelmora
