#include "ui/CharacterRenderManager.h"

#include "age/CharacterYearManager.h"
#include "gameend/GameEndClothesManager.h"
#include "platform/animation/SkinnedMeshRenderer.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "powers/AnimationController.h"

#include <algorithm>
#include <string>

namespace pelmora {

void CharacterRenderManager::ActivateCam() {
    if (GameObject* shown = girls.Get()) shown->SetActive(true);
    if (Camera* camera = renderCamera.Get()) {
        camera->SetEnabled(true);
        // The texture is fetched by name from the renderer, which is how the camera and the
        // interface come to share one picture.
        camera->targetTexture = engine().GetModule<Renderer>().GetRenderTexture(kRenderTextureName);
    }
    isRendering = true;
}

void CharacterRenderManager::ActivateRender(GirlType girlType, int era) {
    Render(girlType, era, renderCameraBgColor);
}

void CharacterRenderManager::ActivateRenderWardrobe(GirlType girlType, int era) {
    Render(girlType, era, Color::Clear());
}

void CharacterRenderManager::Render(GirlType girlType, int era, Color background) {
    ActivateCam();
    if (Camera* camera = renderCamera.Get()) camera->backgroundColor = background;
    era = ApplyFinalOutfitRule(girlType, RequestedEra(era));
    if (CharacterYearManager* year = characterYearManager.Get()) year->ChangeYear(era);
    if (GameObject* previous = Variant(lastGirltype, lastActiveEra)) previous->SetActive(false);
    if (GameObject* next = Variant(girlType, era)) {
        next->SetActive(true);
        // A skinned step ignores its node's scale, so her size at that era (a newborn is small) goes on
        // the whole character, as on the road.
        FrameFor(next->transform().localScale());
    }
    lastActiveEra = era;
    lastGirltype = girlType;
}

void CharacterRenderManager::FrameFor(const Vector3& size) {
    if (GameObject* shown = girls.Get()) shown->transform().SetLocalScale(size);
    if (Camera* camera = renderCamera.Get()) camera->transform().SetLocalPosition(kEyePosition * size.y);
    if (CharacterYearManager* year = characterYearManager.Get()) {
        year->transform().SetLocalPosition(kYearPosition * size.y);
        year->transform().SetLocalScale(size);
    }
}

int CharacterRenderManager::RequestedEra(int era) {
    const int clamped = std::clamp(era, 0, kLastEra);
    if (clamped != era) {
        Debug::LogWarning("Render era " + std::to_string(era) + " is out of range 0 to " +
                          std::to_string(kLastEra) + "; showing era " + std::to_string(clamped));
    }
    return clamped;
}

int CharacterRenderManager::ApplyFinalOutfitRule(GirlType girlType, int era) {
    AnimationController* animation = animationController.Get();
    // Set from the requested era before any replacement, so a locked last step still counts as the
    // last one although 12 is returned.
    if (animation) animation->SetBool(AnimationParameters::IsMaxEra, era == kLastEra);
    if (era != kLastEra) {
        MakeBodyUnlocked();
        return era;
    }
    if (GameEndClothesManager::IsGameEndClothesUnlocked(girlType)) {
        MakeBodyUnlocked();
        return kLastEra;
    }
    MakeBodyLocked();
    return kLockedLastEra;
}

GameObject* CharacterRenderManager::Variant(GirlType girlType, int era) {
    auto it = girlMeshes.find(girlType);
    if (it == girlMeshes.end() || it->second.gameObjects.empty()) {
        Debug::LogError("No render variants for " + std::string(GirlTypeName(girlType)) +
                        "; every girl type needs a non-empty list");
        return nullptr;
    }
    const auto& variants = it->second.gameObjects;
    const int count = static_cast<int>(variants.size());
    // Wraps the era into the list, also for a negative value. With 12 entries, era 12 gives entry
    // 0 and era -1 gives entry 11; with 13 entries, era 12 keeps its own entry.
    return variants[static_cast<size_t>(((era % count) + count) % count)].Get();
}

void CharacterRenderManager::MakeBodyLocked() {
    if (SkinnedMeshRenderer* body = bodyRenderer.Get()) body->material = bodylockedMaterial;
}

void CharacterRenderManager::MakeBodyUnlocked() {
    if (SkinnedMeshRenderer* body = bodyRenderer.Get()) body->material = bodyUnlockedMaterial;
}

void CharacterRenderManager::Update() {
    if (!isRendering) return;
    if (GameObject* shown = girls.Get())
        shown->transform().Rotate({0.0f, rotationSpeed * Time::deltaTime(), 0.0f});
}

void CharacterRenderManager::OnDestroy() {
    // The texture outlives the rig; a camera still aimed at it would draw into it from the grave.
    if (Camera* camera = renderCamera.Get()) camera->targetTexture = nullptr;
}

}  // namespace pelmora
