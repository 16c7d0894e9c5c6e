// Owner of the one character render rig: builds it on the first request, far from the level, and removes
// it when the claim panel or the wardrobe closes.
#pragma once

#include "flow/GirlType.h"
#include "platform/core/Object.h"
#include "platform/core/Singleton.h"

#include <functional>
#include <string>

namespace pelmora {

class CharacterRenderManager;
class GameObject;

/// Persistent; registers itself just before its first update. Each request makes exactly one render call.
class ClaimRenderHelper : public Singleton<ClaimRenderHelper> {
  public:
    /// Template name of the rig before its character content is loaded.
    std::string claimRenderTemplate;
    Ref<GameObject> claimGo;
    Ref<CharacterRenderManager> characterRenderManager;

    /// Shows the type at the era with the claim background.
    void OnClaimPack(GirlType girlType, int era);
    /// The same with a transparent background.
    void OnWardrobe(GirlType girlType, int era);
    /// Removes the rig; the next request builds a new one.
    void OnClose();
    /// Builds the rig (its content loaded at once) if there is none, then runs onAsyncLoadComplete; false
    /// when a rig already exists.
    bool CreateClaimGo(std::function<void()> onAsyncLoadComplete, GirlType girlType, int era);

  protected:
    void Awake() override {}
    void Start() override { ClaimInstance(); }

  private:
    /// Runs the render call on the rig, building it first when needed.
    void Request(void (CharacterRenderManager::*render)(GirlType, int), GirlType girlType, int era);
};

}  // namespace pelmora
