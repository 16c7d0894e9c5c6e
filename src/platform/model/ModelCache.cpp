// The model cache's file format: a header (magic, format, payload size and checksum), then the model's
// fields in declaration order, arrays as a count and their raw elements.
#include "platform/model/ModelCache.h"

#include "platform/core/Debug.h"
#include "platform/storage/ContentHash.h"
#include "platform/storage/MappedFile.h"
#include "platform/storage/Paths.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <system_error>
#include <type_traits>
#include <unistd.h>
#include <vector>

namespace pelmora {
namespace {

namespace fs = std::filesystem;

// Bump when the loader decodes files differently, a model field or the hash changes: old entries then go
// unread.
constexpr std::uint32_t kFormat = 2;
constexpr char kMagic[4] = {'P', 'M', 'D', 'C'};

// Stored as raw memory in front of the payload: 4 + 4 + 8 + 8 = 24 bytes, with no padding between
// the fields. Payload copies it back the same way, so both sides depend on this exact layout.
struct Header {
    char magic[4];
    std::uint32_t format;
    std::uint64_t payloadBytes;
    std::uint64_t checksum;
};

// Appends values to one growing buffer. The chosen overload decides the layout: plain values go in
// as raw memory, vectors and strings get a 64-bit count in front. Reader's Get overloads must
// mirror this exactly.
class Writer {
  public:
    template <typename T>
    void Put(const T& value) {
        static_assert(std::is_trivially_copyable_v<T>);
        const auto* p = reinterpret_cast<const std::uint8_t*>(&value);
        bytes.insert(bytes.end(), p, p + sizeof(T));
    }
    template <typename T>
    void Put(const std::vector<T>& values) {
        // An element that owns memory, such as a string, would be stored as a pointer with no
        // meaning in a later run. Lists of such records go through PutList instead.
        static_assert(std::is_trivially_copyable_v<T>);
        Put(static_cast<std::uint64_t>(values.size()));
        const auto* p = reinterpret_cast<const std::uint8_t*>(values.data());
        bytes.insert(bytes.end(), p, p + values.size() * sizeof(T));
    }
    void Put(const std::string& text) {
        Put(static_cast<std::uint64_t>(text.size()));
        bytes.insert(bytes.end(), text.begin(), text.end());
    }
    std::vector<std::uint8_t> bytes;
};

// Every read is checked against what is left, so a short or garbled entry fails instead of overrunning.
class Reader {
  public:
    // Only a view is kept, so the bytes must outlive the reader.
    explicit Reader(std::span<const std::uint8_t> bytes) : rest_(bytes) {}
    template <typename T>
    bool Get(T& value) {
        static_assert(std::is_trivially_copyable_v<T>);
        if (rest_.size() < sizeof(T)) return false;
        std::memcpy(&value, rest_.data(), sizeof(T));
        rest_ = rest_.subspan(sizeof(T));
        return true;
    }
    template <typename T>
    bool Get(std::vector<T>& values) {
        std::uint64_t count = 0;
        // Dividing what is left avoids the overflow that multiplying a garbled count by sizeof(T)
        // could cause. With 24 bytes left and 4-byte elements, counts up to 6 pass. The test comes
        // before resize, so a bad count cannot demand a huge allocation.
        if (!Get(count) || count > rest_.size() / sizeof(T)) return false;
        values.resize(static_cast<size_t>(count));
        if (values.empty()) return true;  // an empty vector's data() may be null, which memcpy refuses
        std::memcpy(values.data(), rest_.data(), values.size() * sizeof(T));
        rest_ = rest_.subspan(values.size() * sizeof(T));
        return true;
    }
    bool Get(std::string& text) {
        std::uint64_t count = 0;
        if (!Get(count) || count > rest_.size()) return false;
        text.assign(reinterpret_cast<const char*>(rest_.data()), static_cast<size_t>(count));
        rest_ = rest_.subspan(static_cast<size_t>(count));
        return true;
    }
    /// A count of items each at least `itemBytes` long, checked against what is left.
    bool GetCount(size_t& count, size_t itemBytes) {
        std::uint64_t stored = 0;
        if (!Get(stored) || stored > rest_.size() / itemBytes) return false;
        count = static_cast<size_t>(stored);
        return true;
    }
    bool done() const { return rest_.empty(); }

  private:
    std::span<const std::uint8_t> rest_;
};

// Each record's fields are listed once and serve both directions, so writer and reader cannot drift.
const auto kNodeFields = [](auto& n, auto&& f) {
    // The && chain runs left to right, so this order is the byte order in the entry, and reading
    // stops at the first field that fails. Reordering, adding or removing a field changes the
    // layout and needs a new kFormat.
    return f(n.name) && f(n.parent) && f(n.children) && f(n.pose) && f(n.mesh) && f(n.skin);
};
const auto kSubmeshFields = [](auto& s, auto&& f) {
    return f(s.positions) && f(s.normals) && f(s.uvs) && f(s.colors) && f(s.joints) && f(s.weights) &&
           f(s.indices) && f(s.materialName) && f(s.baseColor);
};
const auto kSkinFields = [](auto& s, auto&& f) {
    return f(s.name) && f(s.joints) && f(s.inverseBindMatrices) && f(s.skeleton);
};
const auto kChannelFields = [](auto& c, auto&& f) {
    return f(c.node) && f(c.path) && f(c.interpolation) && f(c.times) && f(c.values);
};

// Handles records that hold strings or vectors and so cannot be copied as one block: a count, then
// the fields of each item in turn.
template <typename T, typename Fields>
void PutList(Writer& w, const std::vector<T>& items, const Fields& fields) {
    w.Put(static_cast<std::uint64_t>(items.size()));
    for (const T& item : items) {
        fields(item, [&w](const auto& value) {
            w.Put(value);
            // Reporting success keeps the && chain in the field list going, so no field is
            // skipped.
            return true;
        });
    }
}

template <typename T, typename Fields>
bool GetList(Reader& r, std::vector<T>& items, const Fields& fields) {
    size_t count = 0;
    // Every record type listed this way contains at least one 64-bit count, so 8 bytes is a lower
    // bound for an item: 80 bytes left admit at most 10 items.
    if (!r.GetCount(count, 8)) return false;
    items.resize(count);
    // Items are filled in stored order up to the first failure. On false the list is partly filled
    // and must be discarded, as Read does.
    return std::all_of(items.begin(), items.end(),
                       [&](T& item) { return fields(item, [&r](auto& value) { return r.Get(value); }); });
}

void PutMeshes(Writer& w, const std::vector<ModelMesh>& meshes) {
    w.Put(static_cast<std::uint64_t>(meshes.size()));
    for (const ModelMesh& mesh : meshes) {
        w.Put(mesh.name);
        PutList(w, mesh.submeshes, kSubmeshFields);
    }
}

bool GetMeshes(Reader& r, std::vector<ModelMesh>& meshes) {
    size_t count = 0;
    if (!r.GetCount(count, 8)) return false;
    meshes.resize(count);
    return std::all_of(meshes.begin(), meshes.end(), [&r](ModelMesh& mesh) {
        return r.Get(mesh.name) && GetList(r, mesh.submeshes, kSubmeshFields);
    });
}

// Clips are built whole from their channels, so they are read one by one rather than resized.
void PutClips(Writer& w, const std::vector<AnimationClip>& clips) {
    w.Put(static_cast<std::uint64_t>(clips.size()));
    for (const AnimationClip& clip : clips) {
        w.Put(clip.name());
        PutList(w, clip.channels(), kChannelFields);
    }
}

bool GetClips(Reader& r, std::vector<AnimationClip>& clips) {
    size_t count = 0;
    if (!r.GetCount(count, 8)) return false;
    // The count has already been limited by the bytes left, which keeps this reservation in
    // proportion to the entry's size.
    clips.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        std::string name;
        std::vector<ClipChannel> channels;
        if (!r.Get(name) || !GetList(r, channels, kChannelFields)) return false;
        clips.emplace_back(std::move(name), std::move(channels));
    }
    return true;
}

fs::path& Folder() {
    // Initialised on the first call, so the environment is consulted once; changing it later does
    // not move the cache.
    static fs::path folder = ModelCache::DefaultFolder();
    return folder;
}

fs::path& ShippedFolder() {
    static fs::path folder;
    return folder;
}

bool InRange(int index, size_t size, bool noneAllowed) {
    return (noneAllowed && index == -1) || (index >= 0 && static_cast<size_t>(index) < size);
}

bool SubmeshWhole(const ModelSubmesh& s) {
    const size_t n = s.positions.size();
    // An attribute is either absent or has one element per position, so a vertex index valid for
    // positions is valid for each attribute present.
    auto fits = [n](size_t size) { return size == 0 || size == n; };
    if (!fits(s.normals.size()) || !fits(s.uvs.size()) || !fits(s.colors.size()) || !fits(s.joints.size()) ||
        !fits(s.weights.size()))
        return false;
    return std::all_of(s.indices.begin(), s.indices.end(), [n](std::uint32_t i) { return i < n; });
}

bool ChannelWhole(const ClipChannel& c) {
    // A cubic spline key carries an in-tangent, a value and an out-tangent, so 4 key times need 12
    // values; the other modes need 4.
    const size_t perKey = c.interpolation == ClipInterpolation::CubicSpline ? 3 : 1;
    // Both enums were copied from raw bytes and may hold numbers that name no enumerator, hence
    // the upper limits.
    return c.path <= ClipChannelPath::Scale && c.interpolation <= ClipInterpolation::CubicSpline &&
           c.values.size() == c.times.size() * perKey;
}

// The loader's guarantees, checked again: every index the engine follows without looking stays in range.
bool Whole(const std::vector<ModelNode>& nodes, const std::vector<ModelMesh>& meshes,
           const std::vector<ModelSkin>& skins, const std::vector<AnimationClip>& clips) {
    for (size_t i = 0; i < nodes.size(); ++i) {
        const ModelNode& n = nodes[i];
        // Passing i as the size makes a parent come before its child: node 3 may have parent -1,
        // 0, 1 or 2. MeasureBounds relies on that order. A skin without a mesh is refused too.
        if (!InRange(n.parent, i, true) || !InRange(n.mesh, meshes.size(), true) ||
            !InRange(n.skin, skins.size(), true) || (n.skin >= 0 && n.mesh < 0))
            return false;
        // Children must come after their node, so following them always moves forward and cannot
        // loop.
        for (int child : n.children)
            if (!InRange(child, nodes.size(), false) || child <= static_cast<int>(i)) return false;
    }
    for (const ModelMesh& mesh : meshes)
        if (!std::all_of(mesh.submeshes.begin(), mesh.submeshes.end(), SubmeshWhole)) return false;
    for (const ModelSkin& skin : skins) {
        auto joint = [&](int j) { return InRange(j, nodes.size(), false); };
        // Joints and inverse bind matrices are paired by position, so their counts must agree.
        if (skin.joints.empty() || !std::all_of(skin.joints.begin(), skin.joints.end(), joint) ||
            skin.inverseBindMatrices.size() != skin.joints.size() ||
            !InRange(skin.skeleton, nodes.size(), true))
            return false;
    }
    for (const AnimationClip& clip : clips)
        if (!std::all_of(clip.channels().begin(), clip.channels().end(), ChannelWhole)) return false;
    return true;
}

fs::path EntryPath(const fs::path& folder, std::uint64_t key) {
    char name[32];
    std::snprintf(name, sizeof name, "%016llx.model", static_cast<unsigned long long>(key));
    return folder / name;
}

// The payload after a header that matches it, or empty when the entry is not one of ours in this format.
std::span<const std::uint8_t> Payload(std::span<const std::uint8_t> entry) {
    Header header;
    if (entry.size() < sizeof header) return {};
    std::memcpy(&header, entry.data(), sizeof header);
    const auto payload = entry.subspan(sizeof header);
    if (std::memcmp(header.magic, kMagic, 4) != 0 || header.format != kFormat ||
        header.payloadBytes != payload.size() || header.checksum != ContentHash::Of(payload))
        return {};
    return payload;
}

std::shared_ptr<const Model> ReadEntry(const fs::path& file) {
    // Mapped: the fields are copied once, from the page cache into the model.
    const MappedFile entry(file);
    Reader r(Payload(entry.bytes()));
    std::string name;
    std::vector<ModelNode> nodes;
    std::vector<ModelMesh> meshes;
    std::vector<ModelSkin> skins;
    std::vector<AnimationClip> clips;
    if (!r.Get(name) || !GetList(r, nodes, kNodeFields) || !GetMeshes(r, meshes) ||
        !GetList(r, skins, kSkinFields) || !GetClips(r, clips) || !r.done() ||
        !Whole(nodes, meshes, skins, clips))
        return nullptr;
    return std::make_shared<const Model>(std::move(name), std::move(nodes), std::move(meshes),
                                         std::move(skins), std::move(clips));
}

}  // namespace

fs::path ModelCache::DefaultFolder() {
    const fs::path cache = Paths::UserCacheFolder();
    return cache.empty() ? cache : cache / "models";
}

const fs::path& ModelCache::folder() {
    return Folder();
}

// An empty path turns off both Read and Write.
void ModelCache::SetFolder(fs::path folder) {
    Folder() = std::move(folder);
}

const fs::path& ModelCache::shippedFolder() {
    return ShippedFolder();
}

void ModelCache::SetShippedFolder(fs::path folder) {
    ShippedFolder() = std::move(folder);
}

std::uint64_t ModelCache::Key(std::span<const std::uint8_t> fileBytes, std::string_view name) {
    const std::uint64_t format =
        ContentHash::Of({reinterpret_cast<const std::uint8_t*>(&kFormat), sizeof kFormat});
    return ContentHash::Of(fileBytes, ContentHash::Of(name, format));
}

std::shared_ptr<const Model> ModelCache::Read(std::uint64_t key) {
    if (!folder().empty()) {
        if (auto model = ReadEntry(EntryPath(folder(), key))) return model;
    }
    return shippedFolder().empty() ? nullptr : ReadEntry(EntryPath(shippedFolder(), key));
}

void ModelCache::Write(std::uint64_t key, const Model& model) {
    if (folder().empty()) return;
    Writer payload;
    payload.Put(model.name());
    PutList(payload, model.nodes(), kNodeFields);
    PutMeshes(payload, model.meshes());
    PutList(payload, model.skins(), kSkinFields);
    PutClips(payload, model.clips());
    Header header{{kMagic[0], kMagic[1], kMagic[2], kMagic[3]},
                  kFormat,
                  payload.bytes.size(),
                  ContentHash::Of(payload.bytes)};
    std::error_code failed;
    fs::create_directories(folder(), failed);
    // A file of our own beside the entry, renamed over it: readers never see half an entry.
    const fs::path entry = EntryPath(folder(), key);
    const fs::path partial = entry.string() + "." + std::to_string(::getpid()) + ".part";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(&header), sizeof header);
        out.write(reinterpret_cast<const char*>(payload.bytes.data()),
                  static_cast<std::streamsize>(payload.bytes.size()));
        if (!out) {
            Debug::Log("The model cache entry " + entry.string() +
                       " cannot be written; the model is parsed next run.");
            fs::remove(partial, failed);
            return;
        }
    }
    fs::rename(partial, entry, failed);
    if (failed) fs::remove(partial, failed);
}

}  // namespace pelmora
