// Step evaluation, outfit swaps, weapons per step, the puff, and the girl type kept for the next level.
#include "age/TransformationManager.h"

#include "age/TransformationTable.h"
#include "age/YearData.h"
#include "flow/GameManager.h"
#include "gameend/GameEndClothesManager.h"
#include "levels/ObjectPooler.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/math/Quat.h"
#include "platform/render/Renderer.h"
#include "powers/EnvironmentManager.h"
#include "powers/BoneSetter.h"
#include "services/CharMeshAddressableUtility.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <vector>

namespace pelmora {
namespace {

const Vector3 kPuffLift{0.0f, 1.0f, 0.0f};
const Vector3 kPuffLocalEuler{-90.0f, 0.0f, 0.0f};

// Each girl type's weapon groups among the fields, in the enumeration's order; null for a type that
// carries none.
struct WeaponField {
    GirlType type;
    std::vector<ObjectList> TransformationManager::*weapons;
};

using T = TransformationManager;
constexpr auto kWeaponFields = std::to_array<WeaponField>({
    {GirlType::Princess, nullptr},
    {GirlType::Warrior, &T::warriorWeapons},
    {GirlType::Witch, &T::witchWeapons},
    {GirlType::Bride, &T::brideWeapons},
    {GirlType::Singer, &T::singerWeapons},
    {GirlType::SuperHero, &T::superHeroWeapons},
    {GirlType::Baddie, nullptr},
    {GirlType::HighFashion, nullptr},
});
static_assert(RowsFollowGirlTypes(kWeaponFields), "kWeaponFields: one row per girl type, in order");

// A stored number that is no girl type (a damaged or foreign settings store) falls back to Princess.
GirlType StoredGirlType() {
    // An empty name is how a number outside the enum is recognised here.
    if (!GameManager::Instance) return GirlType::Princess;
    const GirlType stored = GameManager::Instance->LastGirlType();
    if (!GirlTypeName(stored).empty()) return stored;
    Debug::LogWarning("The stored girl type " + std::to_string(static_cast<int>(stored)) +
                      " is not a girl type; the girl starts as Princess");
    return GirlType::Princess;
}

// Group i is active only when i equals shownIndex, so -1 or an index past the last group hides
// every weapon.
void ShowGroups(std::vector<ObjectList>& groups, int shownIndex) {
    for (size_t i = 0; i < groups.size(); ++i) {
        for (const Ref<GameObject>& weapon : groups[i].gameObjects) {
            if (GameObject* object = weapon.Get()) object->SetActive(static_cast<int>(i) == shownIndex);
        }
    }
}

}  // namespace

const TransformationTable* TransformationManager::CurrentTable() const {
    const bool unlocked = GameEndClothesManager::IsGameEndClothesUnlocked(girlType);
    return unlocked ? gameEndUnlockedTable.get() : transformationTable.get();
}

// Finds the last step whose year has been reached and records its index for the outfit and weapon
// code. With thresholds 0, 10, 20 and year 15, steps 0 and 1 are accepted in turn and 20 ends the
// loop, leaving index 1. The early break relies on the years rising.
TransformationData TransformationManager::GetTransformationData() {
    const TransformationTable* table = CurrentTable();
    const int year = yearData ? yearData->Year() : 0;
    TransformationData chosen;
    if (!table) return chosen;
    for (size_t i = 0; i < table->transformations.size(); ++i) {
        if (table->transformations[i].year > year) break;
        currentTransformationIndex = static_cast<int>(i);
        chosen = table->transformations[i];
    }
    return chosen;
}

// Returns true only when the step changes, not at every new year. Steps compare by year alone, and
// the index used by ActivateNewMesh has already been set by GetTransformationData.
bool TransformationManager::OnYearChange() {
    const TransformationData data = GetTransformationData();
    if (data == currentTransformationData) return false;
    currentTransformationData = data;
    CreatePoofVfx();
    ActivateNewMesh();
    return true;
}

bool TransformationManager::OnYearChangeGameEnd() {
    return OnYearChange();
}

void TransformationManager::ActivateNewMesh() {
    // An outfit with fewer steps than the table keeps showing its last one rather than nothing.
    const int count = static_cast<int>(currentTransformations.size());
    // With 4 outfit steps and index 6 this shows step 3. With no steps it gives -1, the loop does
    // nothing and ApplyStepSize receives null, which brings the base body back.
    const int shown = std::min(currentTransformationIndex, count - 1);
    const GameObject* shownStep = nullptr;
    for (int i = 0; i < count; ++i) {
        if (GameObject* step = currentTransformations[static_cast<size_t>(i)].Get()) {
            step->SetActive(i == shown);
            if (i == shown) shownStep = step;
        }
    }
    ApplyStepSize(shownStep);
    ChangeActiveWeapon();
}

// The base body and an outfit step are never switched on together here. The step's own scale is
// copied to the hip's parent, so the whole character takes the size set for that step, or 1
// without a step.
void TransformationManager::ApplyStepSize(const GameObject* step) {
    if (GameObject* body = baseBody.Get()) body->SetActive(step == nullptr);
    GameObject* hip = charHip.Get();
    if (Transform* character = hip ? hip->transform().parent() : nullptr)
        character->SetLocalScale(step ? step->transform().localScale() : Vector3(1.0f));
}

std::vector<ObjectList>* TransformationManager::WeaponsOf(GirlType type) {
    const auto index = static_cast<std::size_t>(type);
    if (index >= kWeaponFields.size() || !kWeaponFields[index].weapons) return nullptr;
    return &(this->*kWeaponFields[index].weapons);
}

// Uses the step index without the outfit's limit, so a step beyond the last weapon group shows no
// weapon.
void TransformationManager::ChangeActiveWeapon() {
    if (std::vector<ObjectList>* weapons = WeaponsOf(girlType))
        ShowGroups(*weapons, currentTransformationIndex);
}

void TransformationManager::DeactivateActiveWeapons(GirlType oldGirlType) {
    if (std::vector<ObjectList>* weapons = WeaponsOf(oldGirlType)) ShowGroups(*weapons, -1);
}

void TransformationManager::CreatePoofVfx() {
    GameObject* movee = horizontalMovee.Get();
    if (!movee || !ObjectPooler::Instance) return;
    GameObject* puff = ObjectPooler::Instance->SpawnObject(poofVfx, movee->transform().position() + kPuffLift,
                                                           Quaternion(1, 0, 0, 0));
    if (!puff) return;  // the pooler has logged the missing pool
    // Parenting makes the puff travel with the girl. The rotation is set afterwards because it is
    // meant relative to the new parent.
    puff->transform().SetParent(&movee->transform());
    puff->transform().SetLocalRotation(Quat::Euler(kPuffLocalEuler));
}

// Puff, weapon clean-up and the environment's material change happen only for a different type,
// while the outfit is loaded and the type stored in either case. The old type must be kept aside,
// since girlType is overwritten before its weapons are hidden.
bool TransformationManager::OnGirlTypeChange(GirlType newGirlType) {
    const GirlType old = girlType;
    girlType = newGirlType;
    const bool changed = newGirlType != old;
    if (changed) {
        CreatePoofVfx();
        DeactivateActiveWeapons(old);
        if (EnvironmentManager* environment = environmentManager.Get()) environment->LerpMaterials(girlType);
    }
    GirlTypeChange();
    if (GameManager::Instance) GameManager::Instance->SetLastGirlType(girlType);
    return changed;
}

void TransformationManager::PreloadOutfits(std::initializer_list<GirlType> girlTypes) {
    if (!engine().GetModule<Renderer>().backend().drawsFrames()) return;
    if (GameObject* previous = outfitPreloader.Get()) engine().Destroy(*previous);
    CharMeshAddressableUtility* loader = MakeLoader();
    if (!loader) return;
    for (GirlType type : girlTypes) loader->Preload(type);
    outfitPreloader = Ref<GameObject>(loader->gameObject());
}

// The caller takes over the new object: it must destroy it or leave it as the parent of an outfit.
// A template without the loader component is destroyed here and gives null.
CharMeshAddressableUtility* TransformationManager::MakeLoader() {
    GameObject* parent = charMeshParent.Get();
    GameObject* object =
        engine().templates().Instantiate(characterAddressableGo, parent ? &parent->transform() : nullptr);
    CharMeshAddressableUtility* loader =
        object ? object->GetComponent<CharMeshAddressableUtility>() : nullptr;
    if (object && !loader) {
        Debug::LogError("The outfit loader template \"" + characterAddressableGo +
                        "\" has no CharMeshAddressableUtility; the outfit stays as it is");
        engine().Destroy(*object);
    }
    return loader;
}

// The first outfit is loaded within the call, so the girl has it at once; later ones arrive
// through OnOutfitLoaded, and the previous outfit stays visible until then.
void TransformationManager::GirlTypeChange() {
    CharMeshAddressableUtility* loader = MakeLoader();
    if (!loader) return;
    if (firstTransformationDone) {
        // Subscribed before the load starts, so a load that completes immediately is not missed.
        loader->onObjectLoaded.Subscribe(this, &TransformationManager::OnOutfitLoaded);
        loader->CreateAddressable(girlType);
        return;
    }
    firstTransformationDone = true;
    if (GameObject* model = loader->CreateAddressableNonAsync(girlType)) {
        OnOutfitLoaded(model);
        return;
    }
    Debug::LogWarning("The outfit of " + std::string(GirlTypeName(girlType)) +
                      " is missing; the girl keeps her base look");
    // Without an outfit, the clean-up in OnGirlMeshCreated could never find this loader, so it is
    // removed here.
    engine().Destroy(loader->gameObject());
}

// The step list must be rebuilt before ActivateNewMesh picks from it.
void TransformationManager::OnOutfitLoaded(GameObject* model) {
    OnGirlMeshCreated(model);
    ActivateNewMesh();
}

void TransformationManager::OnGirlMeshCreated(GameObject* model) {
    // The previous loader goes with its outfit, so forks do not pile up empty loaders.
    if (GameObject* previous = currentTransformation.Get()) {
        Transform* loader = previous->transform().parent();
        // When the outfit hangs under its loader, destroying the loader takes both; otherwise only
        // the outfit goes.
        engine().Destroy(loader && loader->gameObject().GetComponent<CharMeshAddressableUtility>()
                             ? loader->gameObject()
                             : *previous);
    }
    currentTransformation = Ref<GameObject>(model);
    currentTransformations.clear();
    if (!model) return;
    for (BoneSetter* setter : model->GetComponentsInChildren<BoneSetter>(true)) {
        setter->skeletonRoot = charHip;
        setter->SetBones();
    }
    const std::string stepsName = std::string(GirlTypeName(girlType)) + "Outfit";
    Transform* steps = model->transform().FindInChildren(stepsName);
    if (!steps) {
        Debug::LogWarning("The outfit of " + std::string(GirlTypeName(girlType)) + " has no node " +
                          stepsName + "; no step of it is shown");
        return;
    }
    // Child order is the step order: child 0 answers to table entry 0, so reordering the model's
    // nodes changes which look appears at which year.
    for (int i = 0; i < steps->childCount(); ++i)
        currentTransformations.emplace_back(steps->GetChild(i)->gameObject());
}

void TransformationManager::Setup() {
    // The type first: it decides which table (normal or game-end clothes) gives the start step.
    girlType = StoredGirlType();
    currentTransformationData = GetTransformationData();
    GirlTypeChange();
    if (EnvironmentManager* environment = environmentManager.Get()) environment->SetStartColor(girlType);
}

}  // namespace pelmora
