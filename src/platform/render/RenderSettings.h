// Scene-wide look: the sky material and the ambient light, of the current engine.
#pragma once

#include "platform/math/MathTypes.h"

#include <memory>

namespace pelmora {

class Material;

/// The sky material draws a vertical gradient from "_BottomColor" at the horizon to "_TopColor" overhead;
/// a sky material without those shows its albedo colour as a solid sky. No sky: the camera's background.
class RenderSettings {
  public:
    static std::shared_ptr<Material> skybox();
    static void SetSkybox(std::shared_ptr<Material> material);
    static void SetAmbientLight(const Color& color);
};

/// Graphics budget settings, applied by the windowed backend (headless they are only kept).
class QualitySettings {
  public:
    static int GetQualityLevel();
    /// Sets the level (0 lowest); the greybox renderer looks the same at every level.
    static void SetQualityLevel(int level, bool applyExpensiveChanges = true);
    /// 0: no vertical sync (the target frame rate caps the loop); 1: every vertical blank.
    static int vSyncCount();
    static void SetVSyncCount(int count);
};

}  // namespace pelmora
