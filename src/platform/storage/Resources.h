// Shipped resources by path under the data folder: texts, bytes, and the files of pictures and sounds.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pelmora {

/// What a resource path names; each kind has its own file extensions.
enum class ResourceKind {
    Text,     // .json, .txt, .bytes
    Picture,  // .png
    Sound,    // .wav
    Model,    // .glb, .gltf
};

/// Resources by path without extension, relative to Paths::dataPath(): "Levels/level0" is
/// data/Levels/level0.json. Paths may come from remote settings, so only plain relative names are
/// accepted: no "..", ".", empty parts, absolute paths, backslashes or NUL; others are logged and absent.
class Resources {
  public:
    /// The text of a Text resource, or empty when missing (logged as a warning) or the path is rejected.
    static std::optional<std::string> LoadText(std::string_view path);
    /// The bytes of a Text resource, or empty like LoadText.
    static std::optional<std::vector<std::uint8_t>> LoadBytes(std::string_view path);
    /// The file of a Picture resource, for the image loader; empty when missing (logged) or rejected.
    static std::optional<std::filesystem::path> PicturePath(std::string_view path);
    /// The file of a Sound resource, for the audio loader; empty when missing (logged) or rejected.
    static std::optional<std::filesystem::path> SoundPath(std::string_view path);
    /// The file of a Model resource, for the model loader; empty when missing (logged) or rejected.
    static std::optional<std::filesystem::path> ModelPath(std::string_view path);
    /// True when the resource exists; quiet when missing, logged when the path is rejected.
    static bool Exists(std::string_view path, ResourceKind kind);
    /// The file of the resource (first extension of its kind that exists), or empty, quietly when missing.
    static std::optional<std::filesystem::path> Find(std::string_view path, ResourceKind kind);
    /// True for a path of plain names joined by '/' that stays inside the data folder.
    static bool IsSafePath(std::string_view path);
};

}  // namespace pelmora
