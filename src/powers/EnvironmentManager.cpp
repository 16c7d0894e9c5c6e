#include "powers/EnvironmentManager.h"

#include "platform/core/Debug.h"
#include "platform/render/Material.h"
#include "platform/render/RenderSettings.h"
#include "platform/tween/Tweens.h"

#include <array>
#include <cstddef>
#include <string>

namespace pelmora {

namespace {

// Where each girl type's look sits among the fields, in the enumeration's order.
struct TypeFields {
    std::shared_ptr<Material> EnvironmentManager::*sky;
    Color EnvironmentManager::*sideRoad;
    Color EnvironmentManager::*mainRoad;
};

using M = EnvironmentManager;
constexpr std::array<TypeFields, kAllGirlTypes.size()> kTypeFields = {{
    {&M::princessSkyboxMaterial, &M::sideRoadPrincessColor, &M::mainRoadPrincessColor},
    {&M::warriorSkyboxMaterial, &M::sideRoadWarriorColor, &M::mainRoadWarriorColor},
    {&M::witchSkyBoxMaterial, &M::sideRoadWitchColor, &M::mainRoadWitchColor},
    {&M::brideSkyboxMaterial, &M::sideRoadBrideColor, &M::mainRoadBrideColor},
    {&M::singerSkyboxMaterial, &M::sideRoadSingerColor, &M::mainRoadSingerColor},
    {&M::superHeroSkyboxMaterial, &M::sideRoadSuperHeroColor, &M::mainRoadSuperHeroColor},
    {&M::baddieSkyboxMaterial, &M::sideRoadBaddieColor, &M::mainRoadBaddieColor},
    {&M::highFashionSkyboxMaterial, &M::sideRoadHighFashionColor, &M::mainRoadHighFashionColor},
}};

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
