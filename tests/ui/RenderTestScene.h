// The real game at its main menu, with the character render's state read back: which variant of each
// type is shown, the body look, the analytics names reported.
#pragma once

#include "content/GameTestScene.h"
#include "platform/animation/SkinnedMeshRenderer.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "ui/CharacterRenderManager.h"
#include "ui/ClaimRenderHelper.h"

#include <string>
#include <vector>

namespace pelmora {

class RenderTestScene : public GameTestScene {
  public:
    RenderTestScene() { StartToMenu(); }

    CharacterRenderManager* Rig() const {
        return ClaimRenderHelper::Instance ? ClaimRenderHelper::Instance->characterRenderManager.Get()
                                           : nullptr;
    }
    /// The shown variants as (type, index) pairs. The girl's own body (the locked look) sits at index 12
    /// of every list; it counts once, under the type last shown.
    std::vector<std::pair<GirlType, int>> Shown() const {
        std::vector<std::pair<GirlType, int>> shown;
        CharacterRenderManager* rig = Rig();
        if (!rig) return shown;
        const GameObject* body = rig->bodyRenderer ? &rig->bodyRenderer->gameObject() : nullptr;
        for (const auto& [type, list] : rig->girlMeshes) {
            for (size_t i = 0; i < list.gameObjects.size(); ++i) {
                const GameObject* variant = list.gameObjects[i].Get();
                if (variant && variant != body && variant->activeSelf())
                    shown.emplace_back(type, static_cast<int>(i));
            }
        }
        if (body && body->activeSelf())
            shown.emplace_back(rig->lastGirltype, CharacterRenderManager::kLockedLastEra);
        return shown;
    }
    /// Names of the custom analytics reports since the start.
    std::vector<std::string> Actions() const {
        std::vector<std::string> names;
        for (const auto& report : Reports("analytics", "custom")) names.push_back(report["name"]);
        return names;
    }
    int CountAction(const std::string& name) const {
        int count = 0;
        for (const std::string& n : Actions()) count += n == name;
        return count;
    }
};

}  // namespace pelmora
