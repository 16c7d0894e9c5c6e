// The render rig's switchboard: which character variant is shown, her body look, her animation flag, the
// year under her, and the camera that draws her into the interface's texture.
#pragma once

#include "age/GirlTypeToGOList.h"
#include "age/TransformationSteps.h"
#include "flow/GirlType.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/math/MathTypes.h"

#include <memory>

namespace pelmora {

class AnimationController;
class Camera;
class CharacterYearManager;
class GameObject;
class Material;
class SkinnedMeshRenderer;

/// Lives on the loaded rig. Eras 0 to 11 are transformation steps; a request for the last one whose
/// final outfit is still locked shows entry 12 (modulo the type's list) with the locked body.
class CharacterRenderManager : public Component {
  public:
    /// The render-texture resource the interface displays.
    static constexpr const char* kRenderTextureName = "CharacterMesh";
    static constexpr int kLastEra = kLastTransformationStep;
    /// The last step shown while its final outfit is locked.
    static constexpr int kLockedLastEra = kLockedLastStep;

    Ref<Camera> renderCamera;
    GirlTypeToGOList girlMeshes;
    Ref<GameObject> girls;
    Color renderCameraBgColor = Color::FromBytes(255, 214, 232);
    float rotationSpeed = 45.0f;  ///< degrees per second
    Ref<SkinnedMeshRenderer> bodyRenderer;
    std::shared_ptr<Material> bodylockedMaterial;
    std::shared_ptr<Material> bodyUnlockedMaterial;
    Ref<AnimationController> animationController;
    Ref<CharacterYearManager> characterYearManager;
    int lastActiveEra = 0;
    bool isRendering = false;
    GirlType lastGirltype = GirlType::Princess;

    /// Shows the girls and points the camera at the shared render texture.
    void ActivateCam();
    /// Claim panel: the claim background.
    void ActivateRender(GirlType girlType, int era);
    /// Wardrobe: a transparent background.
    void ActivateRenderWardrobe(GirlType girlType, int era);
    void MakeBodyLocked();
    void MakeBodyUnlocked();

  protected:
    void Update() override;
    void OnDestroy() override;

  private:
    void Render(GirlType girlType, int era, Color background);
    /// The era a request may use: 0 to 11; anything else is logged and clamped.
    static int RequestedEra(int era);
    /// The era after the locked final outfit rule (11 or 12 for the last step).
    int ApplyFinalOutfitRule(GirlType girlType, int era);
    /// The entry at era modulo the length of the type's list; null for a type without variants (logged).
    GameObject* Variant(GirlType girlType, int era);
};

}  // namespace pelmora
