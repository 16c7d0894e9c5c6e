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

    /// Where the camera and the year stand for a grown girl: the camera frames her whole height (0 to about
    /// 1.9 with a hat or crown) and the year under her feet and hem, with little to spare. Both move in
    /// with her size at each era, so a small girl fills the render as a grown one does.
    static inline const Vector3 kEyePosition{0.0f, 0.7f, 3.65f};
    static inline const Vector3 kYearPosition{0.0f, -0.32f, 0.0f};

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
    /// Sets the girls' size and moves the camera and the year in with it.
    void FrameFor(const Vector3& size);
    /// The entry at era modulo the length of the type's list; null for a type without variants (logged).
    GameObject* Variant(GirlType girlType, int era);
};

}  // namespace pelmora
