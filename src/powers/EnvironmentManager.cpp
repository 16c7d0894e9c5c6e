#include "powers/EnvironmentManager.h"

#include "platform/core/Debug.h"
#include "platform/render/Material.h"
#include "platform/render/RenderSettings.h"
#include "platform/tween/Tweens.h"

#include <string>

namespace pelmora {

Color EnvironmentManager::GetSideRoadColor(GirlType type) const {
    switch (type) {
        case GirlType::Warrior:
            return sideRoadWarriorColor;
        case GirlType::Princess:
            return sideRoadPrincessColor;
        case GirlType::Witch:
            return sideRoadWitchColor;
        case GirlType::Bride:
            return sideRoadBrideColor;
        case GirlType::Singer:
            return sideRoadSingerColor;
        case GirlType::SuperHero:
            return sideRoadSuperHeroColor;
        case GirlType::Baddie:
            return sideRoadBaddieColor;
        case GirlType::HighFashion:
            return sideRoadHighFashionColor;
    }
    return Color::White();
}

Color EnvironmentManager::GetMainRoadColor(GirlType type) const {
    switch (type) {
        case GirlType::Warrior:
            return mainRoadWarriorColor;
        case GirlType::Princess:
            return mainRoadPrincessColor;
        case GirlType::Witch:
            return mainRoadWitchColor;
        case GirlType::Bride:
            return mainRoadBrideColor;
        case GirlType::Singer:
            return mainRoadSingerColor;
        case GirlType::SuperHero:
            return mainRoadSuperHeroColor;
        case GirlType::Baddie:
            return mainRoadBaddieColor;
        case GirlType::HighFashion:
            return mainRoadHighFashionColor;
    }
    return Color::White();
}

std::shared_ptr<Material> EnvironmentManager::GetSkyBoxMaterial(GirlType type) const {
    switch (type) {
        case GirlType::Warrior:
            return warriorSkyboxMaterial;
        case GirlType::Princess:
            return princessSkyboxMaterial;
        case GirlType::Witch:
            return witchSkyBoxMaterial;
        case GirlType::Bride:
            return brideSkyboxMaterial;
        case GirlType::Singer:
            return singerSkyboxMaterial;
        case GirlType::SuperHero:
            return superHeroSkyboxMaterial;
        case GirlType::Baddie:
            return baddieSkyboxMaterial;
        case GirlType::HighFashion:
            return highFashionSkyboxMaterial;
    }
    return nullptr;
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
    // The copy closes on the target by v of what is left each step, so it arrives exactly at v = 1.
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
