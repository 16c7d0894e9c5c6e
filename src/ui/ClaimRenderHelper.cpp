/*
 * Keeps a single character rig alive between requests and passes each request on to the
 * CharacterRenderManager found in its content. The claim and wardrobe calls differ just in the
 * member function they hand to Request. The first request builds the rig and renders from inside
 * CreateClaimGo; later ones find the rig and render directly, until OnClose destroys it and clears
 * both references.
 */
#include "ui/ClaimRenderHelper.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/math/Quat.h"
#include "services/AdressableReferenceUtility.h"
#include "ui/CharacterRenderManager.h"

namespace pelmora {
namespace {
// Far below and behind the level, outside every camera of the run.
const Vector3 kRigPosition{-100.0f, -100.0f, -100.0f};
}  // namespace

void ClaimRenderHelper::OnClaimPack(GirlType girlType, int era) {
    Request(&CharacterRenderManager::ActivateRender, girlType, era);
}

void ClaimRenderHelper::OnWardrobe(GirlType girlType, int era) {
    Request(&CharacterRenderManager::ActivateRenderWardrobe, girlType, era);
}

void ClaimRenderHelper::Request(void (CharacterRenderManager::*render)(GirlType, int), GirlType girlType,
                                int era) {
    const auto run = [this, render, girlType, era] {
        if (CharacterRenderManager* manager = characterRenderManager.Get()) (manager->*render)(girlType, era);
    };
    // CreateClaimGo runs the call itself after building, so run is called here just when it
    // reports an existing rig. Ignoring the result would render twice on the first request.
    if (!CreateClaimGo(run, girlType, era)) run();
}

void ClaimRenderHelper::OnClose() {
    if (GameObject* rig = claimGo.Get()) engine().Destroy(*rig);
    // Both references are cleared at once, so a request made right after closing sees no rig and
    // builds a new one.
    claimGo = nullptr;
    characterRenderManager = nullptr;
}

bool ClaimRenderHelper::CreateClaimGo(std::function<void()> onAsyncLoadComplete, GirlType /*girlType*/,
                                      int /*era*/) {
    if (claimGo) return false;
    GameObject* rig = engine().templates().Instantiate(claimRenderTemplate, kRigPosition, Quat::Identity());
    if (!rig) return true;  // logged by the templates; the request is answered with nothing to draw
    // Recorded before the content is loaded, so a rig whose content fails to load still counts as
    // existing. Later requests then find no manager and draw nothing until OnClose.
    claimGo = Ref<GameObject>(rig);
    auto* loader = rig->GetComponent<AdressableReferenceUtility>();
    GameObject* content = loader ? loader->LoadAsset() : nullptr;
    characterRenderManager = Ref<CharacterRenderManager>(
        content ? content->GetComponentInChildren<CharacterRenderManager>(true) : nullptr);
    // Must follow the assignment of characterRenderManager, because the callback from Request
    // reads that field.
    if (onAsyncLoadComplete) onAsyncLoadComplete();
    return true;
}

}  // namespace pelmora
