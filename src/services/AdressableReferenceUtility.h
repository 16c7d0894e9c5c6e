// Creates one fixed addressable asset under its own node and gives it back when destroyed.
#pragma once

#include "flow/MulticastEvent.h"
#include "platform/assets/AssetReference.h"
#include "platform/assets/AsyncOperationHandle.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace pelmora {

class GameObject;

/// A failed background request delivers nothing; the registry has logged why.
class AdressableReferenceUtility : public Component {
  public:
    AssetReference objectToLoad;
    /// Told of the instance a background request created (never inside the request call).
    MulticastEvent<GameObject*> onObjectLoaded;
    AsyncOperationHandle operationHandle;
    Ref<GameObject> loadedObject;

    /// Waited for: returns the instance, null when it failed.
    GameObject* LoadAsset();
    /// Background: the instance arrives through onObjectLoaded on a later frame.
    void LoadAssetAsync();

  protected:
    void OnDestroy() override;

  private:
    void OnRequestCompleted(const AsyncOperationHandle& handle);
};

}  // namespace pelmora
