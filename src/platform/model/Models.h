// Model resources by path under the data folder, each file loaded once and shared by its instances.
#pragma once

#include "platform/model/Model.h"

#include <memory>
#include <string_view>

namespace pelmora {

/// "Models/Girl" is data/Models/Girl.glb (or .gltf). A loaded model is shared while anything holds it
/// (its instances, their renderers and animators); when the last holder lets go it is unloaded, and
/// loading it again reads the model cache on disk.
class Models {
  public:
    /// The model, or null when the file is missing or refused (both logged).
    static std::shared_ptr<const Model> Load(std::string_view path);
    /// Whether the file's model is loaded now (held by something).
    static bool IsLoaded(std::string_view path);
    /// Forgets every loaded model; instances keep the models they share.
    static void Clear();
};

}  // namespace pelmora
