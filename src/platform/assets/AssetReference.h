// A reference to an addressable asset: the key it was registered under in AddressableAssets.
#pragma once

#include <string>

namespace pelmora {

/// Scene data hold references, never files: what a key stands for is the registry's business.
struct AssetReference {
    std::string key;

    bool empty() const { return key.empty(); }
};

}  // namespace pelmora
