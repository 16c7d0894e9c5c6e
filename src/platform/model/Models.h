// Model resources by path under the data folder, each file loaded once and shared by its instances.
#pragma once

#include "platform/model/Model.h"

#include <memory>
#include <string_view>

namespace pelmora {

/// "Models/Girl" is data/Models/Girl.glb (or .gltf). Loaded models stay cached for the process.
class Models {
  public:
    /// The model, or null when the file is missing or refused (both logged).
    static std::shared_ptr<const Model> Load(std::string_view path);
    /// Forgets every cached model; instances keep the models they share.
    static void Clear();
};

}  // namespace pelmora
