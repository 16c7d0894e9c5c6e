// Creates the addressable asset of a girl type under its own node and gives it back when destroyed.
#pragma once

#include "flow/GirlType.h"
#include "flow/MulticastEvent.h"
#include "platform/assets/AsyncOperationHandle.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "services/GirlTypeToAddressable.h"

#include <memory>
#include <vector>

namespace pelmora {

class GameObject;
class Model;

/// A failed background request delivers nothing (the registry has logged why); a type without an entry in
/// the dictionary is logged as a scene data fault and requests nothing.
class CharMeshAddressableUtility : public Component {
  public:
    GirlTypeToAddressable addressableDictionary;
    /// Told of each instance a background request created (never inside the request call).
    MulticastEvent<GameObject*> onObjectLoaded;
    Ref<GameObject> tempGo;
    AsyncOperationHandle asyncOperationHandle;
    GirlType currentGirlType = GirlType::Princess;

    /// Background: the instance arrives through onObjectLoaded on a later frame.
    void CreateAddressable(GirlType girlType);
    /// Waited for: returns the instance, null when it failed; onObjectLoaded is not called.
    GameObject* CreateAddressableNonAsync(GirlType girlType);
    /// Loads the type's asset without creating it, so a later request for it costs no load; this loader
    /// keeps it loaded while it lives.
    void Preload(GirlType girlType);

  protected:
    void OnDestroy() override;

  private:
    const AssetReference* ReferenceOf(GirlType girlType) const;
    void OnRequestCompleted(const AsyncOperationHandle& handle);

    std::vector<std::shared_ptr<const Model>> preloaded_;
};

}  // namespace pelmora
