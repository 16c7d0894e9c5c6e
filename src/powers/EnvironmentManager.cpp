#include "powers/EnvironmentManager.h"

#include "platform/core/Debug.h"
#include "platform/render/Material.h"
#include "platform/render/RenderSettings.h"
#include "platform/tween/Tweens.h"

#include <array>
#include <cstddef>
#include <string>
#include <utility>

namespace pelmora {

namespace {

// Where each girl type's look sits among the fields, in the enumeration's order.
struct TypeFields {
    GirlType type;
    std::shared_ptr<Material> EnvironmentManager::*sky;
    Color EnvironmentManager::*sideRoad;
    Color EnvironmentManager::*mainRoad;
};

using M = EnvironmentManager;
constexpr auto kTypeFields = std::to_array<TypeFields>({
    {GirlType::Princess, &M::princessSkyboxMaterial, &M::sideRoadPrincessColor, &M::mainRoadPrincessColor},
    {GirlType::Warrior, &M::warriorSkyboxMaterial, &M::sideRoadWarriorColor, &M::mainRoadWarriorColor},
    {GirlType::Witch, &M::witchSkyBoxMaterial, &M::sideRoadWitchColor, &M::mainRoadWitchColor},
    {GirlType::Bride, &M::brideSkyboxMaterial, &M::sideRoadBrideColor, &M::mainRoadBrideColor},
    {GirlType::Singer, &M::singerSkyboxMaterial, &M::sideRoadSingerColor, &M::mainRoadSingerColor},
    {GirlType::SuperHero, &M::superHeroSkyboxMaterial, &M::sideRoadSuperHeroColor,
     &M::mainRoadSuperHeroColor},
    {GirlType::Baddie, &M::baddieSkyboxMaterial, &M::sideRoadBaddieColor, &M::mainRoadBaddieColor},
    {GirlType::HighFashion, &M::highFashionSkyboxMaterial, &M::sideRoadHighFashionColor,
     &M::mainRoadHighFashionColor},
});
// A type without its row would read through null member pointers.
static_assert(RowsFollowGirlTypes(kTypeFields), "kTypeFields: one row per girl type, in order");

// The fields of the type, or null for a value outside the enumeration.
const TypeFields* FieldsOf(GirlType type) {
    const auto index = static_cast<std::size_t>(type);
    return index < kTypeFields.size() ? &kTypeFields[index] : nullptr;
}

}  // namespace

Color EnvironmentManager::GetSideRoadColor(GirlType type) const {
    const TypeFields* fields = FieldsOf(type);
    return fields ? this->*(fields->sideRoad) : Color::White();
}

Color EnvironmentManager::GetMainRoadColor(GirlType type) const {
    const TypeFields* fields = FieldsOf(type);
    return fields ? this->*(fields->mainRoad) : Color::White();
}

std::shared_ptr<Material> EnvironmentManager::GetSkyBoxMaterial(GirlType type) const {
    const TypeFields* fields = FieldsOf(type);
    return fields ? this->*(fields->sky) : nullptr;
}

void EnvironmentManager::SetLook(GirlType type, std::shared_ptr<Material> sky, Color mainRoad,
                                 Color sideRoad) {
    const TypeFields* fields = FieldsOf(type);
    if (!fields) {
        Debug::LogWarning("EnvironmentManager: girl type " + std::to_string(static_cast<int>(type)) +
                          " has no look fields; its look is left unset");
        return;
    }
    this->*(fields->sky) = std::move(sky);
    this->*(fields->mainRoad) = mainRoad;
    this->*(fields->sideRoad) = sideRoad;
}

void EnvironmentManager::SetStartColor(GirlType type) {
    if (const std::shared_ptr<Material> sky = GetSkyBoxMaterial(type)) {
        skyboxMaterial = sky->Clone();
        RenderSettings::SetSkybox(skyboxMaterial);
    } else {
        // A damaged stored type must not blank the sky: the one shown stays.
        Debug::LogWarning("EnvironmentManager: no sky material for girl type " +
                          std::to_string(static_cast<int>(type)) + "; the current sky stays");
    }
    if (sideRoadMaterial) sideRoadMaterial->SetColorValue(GetSideRoadColor(type));
    if (mainRoadMaterial) mainRoadMaterial->SetColorValue(GetMainRoadColor(type));
}

void EnvironmentManager::LerpMaterials(GirlType type) {
    if (sideRoadMaterial) sideRoadStartColor = sideRoadMaterial->color();
    if (mainRoadMaterial) mainRoadStartColor = mainRoadMaterial->color();
    sideRoadEndColor = GetSideRoadColor(type);
    mainRoadEndColor = GetMainRoadColor(type);
    // The target stays alive with the tween even if the field is reassigned meanwhile.
    std::shared_ptr<Material> targetSky = GetSkyBoxMaterial(type);
    Tweens::To<float>(
        this, [] { return 0.0f; }, [this, targetSky](const float& v) { ApplyBlend(targetSky.get(), v); },
        1.0f, lerpTime);
}

void EnvironmentManager::ApplyBlend(const Material* targetSky, float v) {
    // The copy closes on the target by v of what is left each step, so it reaches the target at v = 1.
    if (skyboxMaterial && targetSky) skyboxMaterial->Lerp(*skyboxMaterial, *targetSky, v);
    if (sideRoadMaterial)
        sideRoadMaterial->SetColorValue(Color::LerpUnclamped(sideRoadStartColor, sideRoadEndColor, v));
    if (mainRoadMaterial)
        mainRoadMaterial->SetColorValue(Color::LerpUnclamped(mainRoadStartColor, mainRoadEndColor, v));
}

void EnvironmentManager::OnDestroy() {
    // The working sky dies with its owner; a scene sky left pointing at it would outlive the level.
    if (skyboxMaterial && RenderSettings::skybox() == skyboxMaterial) RenderSettings::SetSkybox(nullptr);
    skyboxMaterial.reset();
}

}  // namespace pelmora
