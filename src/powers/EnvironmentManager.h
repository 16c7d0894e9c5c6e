// The world look of each girl type: a sky and the two road colours, set at once or blended over time.
#pragma once

#include "flow/GirlType.h"
#include "platform/core/Component.h"
#include "platform/math/MathTypes.h"

#include <memory>

namespace pelmora {

class Material;

/// One per level scene. The road materials are shared by every road piece, so recolouring them recolours
/// the whole road; the sky is a working copy owned by this component and made the scene's sky.
class EnvironmentManager : public Component {
  public:
    std::shared_ptr<Material> warriorSkyboxMaterial;
    std::shared_ptr<Material> princessSkyboxMaterial;
    std::shared_ptr<Material> witchSkyBoxMaterial;
    std::shared_ptr<Material> brideSkyboxMaterial;
    std::shared_ptr<Material> singerSkyboxMaterial;
    std::shared_ptr<Material> superHeroSkyboxMaterial;
    std::shared_ptr<Material> baddieSkyboxMaterial;
    std::shared_ptr<Material> highFashionSkyboxMaterial;
    /// The scene's sky while this component lives; made by SetStartColor.
    std::shared_ptr<Material> skyboxMaterial;
    std::shared_ptr<Material> sideRoadMaterial;
    std::shared_ptr<Material> mainRoadMaterial;

    Color sideRoadWarriorColor = Color::White();
    Color sideRoadPrincessColor = Color::White();
    Color sideRoadWitchColor = Color::White();
    Color sideRoadBrideColor = Color::White();
    Color sideRoadSingerColor = Color::White();
    Color sideRoadSuperHeroColor = Color::White();
    Color sideRoadBaddieColor = Color::White();
    Color sideRoadHighFashionColor = Color::White();

    Color mainRoadWarriorColor = Color::White();
    Color mainRoadPrincessColor = Color::White();
    Color mainRoadWitchColor = Color::White();
    Color mainRoadBrideColor = Color::White();
    Color mainRoadSingerColor = Color::White();
    Color mainRoadSuperHeroColor = Color::White();
    Color mainRoadBaddieColor = Color::White();
    Color mainRoadHighFashionColor = Color::White();

    /// The two ends of the road blend in progress.
    Color sideRoadStartColor = Color::White();
    Color mainRoadStartColor = Color::White();
    Color sideRoadEndColor = Color::White();
    Color mainRoadEndColor = Color::White();

    /// Seconds (scaled) a blend takes.
    float lerpTime = 1.0f;

    /// The type's side-road colour; white for a value outside the enumeration.
    Color GetSideRoadColor(GirlType type) const;
    /// The type's main-road colour; white for a value outside the enumeration.
    Color GetMainRoadColor(GirlType type) const;
    /// The type's sky material; null for a value outside the enumeration.
    std::shared_ptr<Material> GetSkyBoxMaterial(GirlType type) const;
    /// Fills the type's sky and road colour fields (the scene's configuration).
    void SetLook(GirlType type, std::shared_ptr<Material> sky, Color mainRoad, Color sideRoad);

    /// Shows the type's sky and road colours at once (the level's setup).
    void SetStartColor(GirlType type);
    /// Blends sky and roads from what they show now to the type's look over lerpTime. A blend already
    /// running keeps running.
    void LerpMaterials(GirlType type);

  protected:
    void OnDestroy() override;

  private:
    /// One step of a blend at v (0 to 1) towards targetSky and the road end colours.
    void ApplyBlend(const Material* targetSky, float v);
};

}  // namespace pelmora
