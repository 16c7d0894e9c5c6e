// Loads glTF 2.0 models (.glb and .gltf) into the engine's own model data; the file format stays here.
#pragma once

#include "platform/model/Model.h"
#include "platform/records/RecordResult.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>

namespace pelmora {

/// Model files are outside input (artists and modders replace them), so every count, index and byte range
/// is checked against the file itself, and a file that needs a feature the game lacks is refused by name.
class GltfLoader {
  public:
    /// Loads a .glb or .gltf file. External buffers are read only from plain files beside it. A
    /// self-contained .glb decoded once is read back from the ModelCache on later loads.
    static RecordResult<std::shared_ptr<const Model>> LoadFile(const std::filesystem::path& file);
    /// Loads a model from memory, binary or JSON (told apart by the "glTF" magic); `name` names the model
    /// and its messages. `folder` is where external buffers may be read from; empty refuses them.
    static RecordResult<std::shared_ptr<const Model>> LoadBytes(std::span<const std::uint8_t> bytes,
                                                                const std::string& name,
                                                                const std::filesystem::path& folder = {});
};

}  // namespace pelmora
