// Lights one zone of the game-end road when the girl first stands on it.
#include "gameend/GameEndMultiplierMaterialHelper.h"

#include "flow/SoundManager.h"

#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/tween/Tweens.h"

namespace pelmora {

void GameEndMultiplierMaterialHelper::ColorSelf() {
    MeshRenderer* mesh = meshRenderer.Get();
    if (material || !mesh) return;
    const auto& current = mesh->sharedMaterials();
    material = current.size() > 1 && current[1] ? current[1]->Clone() : Material::Create("Zone");
    mesh->SetSharedMaterials({sideRoadMaterial, material});
    SoundManager::TryPlay("ZoneLight");
    std::shared_ptr<Material> lit = material;
    Tweens::To<Color>(
        &gameObject(), [lit] { return lit->color(); }, [lit](const Color& c) { lit->SetColorValue(c); },
        activatedColor, animationTime);
}

}  // namespace pelmora
