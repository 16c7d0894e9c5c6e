// Scene data of the character renders: the render rig (its template and the content it loads), the
// persistent helper that owns it, and the interface pictures that show what it draws.
#pragma once

#include "content/UiElements.h"

namespace pelmora {

class ClaimPackRenderManager;
class Engine;
class GameObject;
class RawImage;
class Transform;

class CharacterRenderContent {
  public:
    /// Template name of the rig before its content is loaded.
    static constexpr const char* kRigTemplate = "ClaimRender";
    /// Addressable key of the rig's content: camera, light, the girl and every variant.
    static constexpr const char* kRigContent = "CharacterRender";

    /// Registers the rig template and its content. Call once at install.
    static void Register(Engine& engine);
    /// The persistent ClaimRenderHelper (inside the first scene's build).
    static GameObject& BuildHelper();
    /// A picture of the render texture at `place` under parent.
    static RawImage& BuildRenderImage(Transform& parent, const UiPlace& place);
    /// The claim panel's turning character: the picture at `place`, the era slider under it and the tour
    /// that drives both, on a new element under parent.
    static ClaimPackRenderManager& BuildClaimPackRender(Transform& parent, const UiPlace& place);
    /// The slider of the eras 0 to 11 at `place`, with its fill and handle.
    static GameObject& BuildEraSlider(Transform& parent, const UiPlace& place);
};

}  // namespace pelmora
