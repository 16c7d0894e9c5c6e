// Static accessors over the current engine's renderer settings.
#include "platform/render/RenderSettings.h"

#include "platform/core/Engine.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"

#include <algorithm>

namespace pelmora {
namespace {
Renderer& CurrentRenderer() {
    return Engine::Current().GetModule<Renderer>();
}
}  // namespace

std::shared_ptr<Material> RenderSettings::skybox() {
    return CurrentRenderer().skybox;
}
void RenderSettings::SetSkybox(std::shared_ptr<Material> material) {
    CurrentRenderer().skybox = std::move(material);
}
void RenderSettings::SetAmbientLight(const Color& color) {
    CurrentRenderer().ambientLight = color;
}

int QualitySettings::GetQualityLevel() {
    return CurrentRenderer().qualityLevel;
}
void QualitySettings::SetQualityLevel(int level, bool /*applyExpensiveChanges*/) {
    CurrentRenderer().qualityLevel = std::max(0, level);
}
int QualitySettings::vSyncCount() {
    return CurrentRenderer().vSyncCount;
}
void QualitySettings::SetVSyncCount(int count) {
    CurrentRenderer().vSyncCount = std::clamp(count, 0, 4);
}

}  // namespace pelmora
