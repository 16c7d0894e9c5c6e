// Decoded models kept on disk between runs, so a model file is parsed once per version of its bytes.
#pragma once

#include "platform/model/Model.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string_view>

namespace pelmora {

/// Entries are named by a hash of the model file's bytes and the cache format, so an edited or modded
/// file is never served an old entry. Entries carry a checksum; a damaged, truncated or foreign entry
/// reads as absent and is written afresh. Writes replace entries atomically, so processes can share it.
class ModelCache {
  public:
    /// $XDG_CACHE_HOME/pelmora/models, else ~/.cache/pelmora/models; empty when neither is set.
    static std::filesystem::path DefaultFolder();
    /// Where entries live; an empty path turns the cache off. Starts at DefaultFolder().
    static const std::filesystem::path& folder();
    static void SetFolder(std::filesystem::path folder);
    /// Entries built with the game (read only), for keys the folder above has no entry for: the first
    /// run after an install parses nothing. Empty (none) unless set.
    static const std::filesystem::path& shippedFolder();
    static void SetShippedFolder(std::filesystem::path folder);

    /// The hash that names a model file's entry: its bytes and the model's name (the file's stem).
    static std::uint64_t Key(std::span<const std::uint8_t> fileBytes, std::string_view name);
    /// The model stored under the key (the folder's entry, else the shipped one), or null when there is
    /// none or it does not read back whole.
    static std::shared_ptr<const Model> Read(std::uint64_t key);
    /// Stores the model under the key; failures only cost the next run a parse.
    static void Write(std::uint64_t key, const Model& model);
};

}  // namespace pelmora
