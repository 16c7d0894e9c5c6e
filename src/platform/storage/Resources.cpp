// Shipped resources by path under the data folder: texts, bytes, and the files of pictures and sounds.
#include "platform/storage/Resources.h"

#include "platform/core/Debug.h"
#include "platform/storage/Paths.h"
#include "platform/storage/PersistentFiles.h"

#include <algorithm>
#include <array>
#include <span>

namespace pelmora {
namespace fs = std::filesystem;
namespace {

// The order matters: Find takes the first extension whose file exists, and FindOrReport names the
// first in its warning. The arrays are static, so the returned span stays valid.
std::span<const std::string_view> Extensions(ResourceKind kind) {
    static constexpr std::array<std::string_view, 3> kText = {".json", ".txt", ".bytes"};
    static constexpr std::array<std::string_view, 1> kPicture = {".png"};
    static constexpr std::array<std::string_view, 1> kSound = {".wav"};
    static constexpr std::array<std::string_view, 2> kModel = {".glb", ".gltf"};
    switch (kind) {
        case ResourceKind::Text:
            return kText;
        case ResourceKind::Picture:
            return kPicture;
        case ResourceKind::Sound:
            return kSound;
        case ResourceKind::Model:
            return kModel;
    }
    // Reached only by a value outside the enum; FindOrReport calls front() and relies on a
    // non-empty list for every kind.
    return {};
}

const char* KindName(ResourceKind kind) {
    switch (kind) {
        case ResourceKind::Text:
            return "text";
        case ResourceKind::Picture:
            return "picture";
        case ResourceKind::Sound:
            return "sound";
        case ResourceKind::Model:
            return "model";
    }
    return "resource";
}

std::optional<fs::path> FindOrReport(std::string_view path, ResourceKind kind) {
    auto file = Resources::Find(path, kind);
    // Find has already logged a rejected path, so the second check keeps it from being reported
    // again as missing.
    if (!file && Resources::IsSafePath(path)) {
        Debug::LogWarning("Resources: no " + std::string(KindName(kind)) + " resource \"" +
                          std::string(path) + "\" in " + Paths::dataPath().string() +
                          " (looked for it with the " + std::string(Extensions(kind).front()) + " extension" +
                          (Extensions(kind).size() > 1 ? " and the others of its kind)." : ")."));
    }
    return file;
}

}  // namespace

bool Resources::IsSafePath(std::string_view path) {
    if (path.empty() || path.find('\0') != std::string_view::npos ||
        path.find('\\') != std::string_view::npos) {
        return false;
    }
    // Splitting on '/' catches absolute paths too: they start with an empty part.
    for (std::size_t start = 0; start <= path.size();) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        const std::string_view part = path.substr(start, end - start);
        // Whole parts are compared, so a name that merely contains dots, such as "a..b", is
        // accepted.
        if (part.empty() || part == "." || part == "..") return false;
        start = end + 1;
    }
    return true;
}

std::optional<fs::path> Resources::Find(std::string_view path, ResourceKind kind) {
    if (!IsSafePath(path)) {
        Debug::LogError(
            "Resources: refused the path \"" + std::string(path) +
            "\": a resource path must be relative names joined by '/', without '.', '..' or '\\'.");
        return std::nullopt;
    }
    for (const std::string_view extension : Extensions(kind)) {
        fs::path file = Paths::dataPath() / fs::path(path);
        // Appends instead of replacing an extension, so "level0.1" becomes "level0.1.json" and not
        // "level0.json".
        file += extension;
        if (PersistentFiles::Exists(file)) return file;
    }
    return std::nullopt;
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
    const auto file = FindOrReport(path, ResourceKind::Text);
    return file ? PersistentFiles::ReadAllText(*file) : std::nullopt;
}

std::optional<std::vector<std::uint8_t>> Resources::LoadBytes(std::string_view path) {
    // Shares the Text extensions and their order, so a .bytes file is found only when no .json or
    // .txt file has the same path.
    const auto file = FindOrReport(path, ResourceKind::Text);
    return file ? PersistentFiles::ReadAllBytes(*file) : std::nullopt;
}

std::optional<fs::path> Resources::PicturePath(std::string_view path) {
    // The file is looked up but not opened, so a path returned here says nothing about whether the
    // content can be decoded.
    return FindOrReport(path, ResourceKind::Picture);
}
std::optional<fs::path> Resources::SoundPath(std::string_view path) {
    return FindOrReport(path, ResourceKind::Sound);
}
std::optional<fs::path> Resources::ModelPath(std::string_view path) {
    return FindOrReport(path, ResourceKind::Model);
}
bool Resources::Exists(std::string_view path, ResourceKind kind) {
    // Calls Find directly, since FindOrReport would log a warning for each missing resource.
    return Find(path, kind).has_value();
}

}  // namespace pelmora
