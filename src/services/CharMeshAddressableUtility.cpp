#include "services/CharMeshAddressableUtility.h"

#include "platform/assets/AddressableAssets.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"

#include <string>
#include <utility>

namespace pelmora {

// The pointer refers into addressableDictionary, so it holds only while that entry stays in the
// map.
const AssetReference* CharMeshAddressableUtility::ReferenceOf(GirlType girlType) const {
    const auto found = addressableDictionary.find(girlType);
    if (found != addressableDictionary.end()) return &found->second;
    Debug::LogError("CharMeshAddressableUtility: no asset for girl type " +
                    std::string(GirlTypeName(girlType)) + " (" + std::to_string(static_cast<int>(girlType)) +
                    "); add it to addressableDictionary");
    return nullptr;
}

void CharMeshAddressableUtility::CreateAddressable(GirlType girlType) {
    // Set before the lookup, so it names the last type asked for even when that type has no asset
    // or its request fails.
    currentGirlType = girlType;
    const AssetReference* reference = ReferenceOf(girlType);
    if (!reference) return;
    AsyncOperationHandle handle =
        engine().GetModule<AddressableAssets>().InstantiateAsync(*reference, &transform());
    // The callback may come after this component is destroyed; the Ref then gives null and the
    // result is ignored.
    Ref<CharMeshAddressableUtility> self(this);
    handle.Completed([self](const AsyncOperationHandle& done) {
        if (CharMeshAddressableUtility* utility = self.Get()) utility->OnRequestCompleted(done);
    });
}

void CharMeshAddressableUtility::OnRequestCompleted(const AsyncOperationHandle& handle) {
    if (handle.Status() != AsyncOperationStatus::Succeeded) return;
    // Set before raising, so a listener that reads tempGo sees the new instance.
    tempGo = Ref<GameObject>(handle.Result());
    onObjectLoaded.Raise(handle.Result());
}

GameObject* CharMeshAddressableUtility::CreateAddressableNonAsync(GirlType girlType) {
    currentGirlType = girlType;
    const AssetReference* reference = ReferenceOf(girlType);
    if (!reference) return nullptr;
    asyncOperationHandle = engine().GetModule<AddressableAssets>().Instantiate(*reference, &transform());
    tempGo = Ref<GameObject>(asyncOperationHandle.Result());
    return tempGo.Get();
}

void CharMeshAddressableUtility::Preload(GirlType girlType) {
    const AssetReference* reference = ReferenceOf(girlType);
    if (!reference) return;
    if (auto model = engine().GetModule<AddressableAssets>().Preload(*reference))
        preloaded_.push_back(std::move(model));
}

void CharMeshAddressableUtility::OnDestroy() {
    if (GameObject* instance = tempGo.Get())
        engine().GetModule<AddressableAssets>().ReleaseInstance(*instance);
    tempGo = nullptr;
    preloaded_.clear();
}

}  // namespace pelmora
