/*
 * Instantiates the referenced asset as a child of this node, either at once or through a
 * completion callback, and remembers the instance in loadedObject. That reference is what
 * OnDestroy uses to return the instance to the addressables module.
 */
#include "services/AdressableReferenceUtility.h"

#include "platform/assets/AddressableAssets.h"
#include "platform/core/Engine.h"

namespace pelmora {

GameObject* AdressableReferenceUtility::LoadAsset() {
    operationHandle = engine().GetModule<AddressableAssets>().Instantiate(objectToLoad, &transform());
    loadedObject = Ref<GameObject>(operationHandle.Result());
    return loadedObject.Get();
}

void AdressableReferenceUtility::LoadAssetAsync() {
    operationHandle = engine().GetModule<AddressableAssets>().InstantiateAsync(objectToLoad, &transform());
    // The request can outlive this component, so the callback holds a Ref and does nothing once
    // Get() gives null.
    Ref<AdressableReferenceUtility> self(this);
    operationHandle.Completed([self](const AsyncOperationHandle& done) {
        if (AdressableReferenceUtility* utility = self.Get()) utility->OnRequestCompleted(done);
    });
}

void AdressableReferenceUtility::OnRequestCompleted(const AsyncOperationHandle& handle) {
    if (handle.Status() != AsyncOperationStatus::Succeeded) return;
    // Stored before raising, so listeners already find loadedObject set.
    loadedObject = Ref<GameObject>(handle.Result());
    onObjectLoaded.Raise(handle.Result());
}

void AdressableReferenceUtility::OnDestroy() {
    if (GameObject* instance = loadedObject.Get())
        engine().GetModule<AddressableAssets>().ReleaseInstance(*instance);
    loadedObject = nullptr;
}

}  // namespace pelmora
