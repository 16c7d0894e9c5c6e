// Decoded models kept between runs: read back whole, never served for other bytes or names, and a
// damaged entry costs a parse instead of a wrong model.
#include "platform/model/ModelCache.h"

#include "platform/model/GltfLoader.h"
#include "platform/model/GltfFixtures.h"
#include "platform/storage/TempFolder.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <iterator>

namespace pelmora {
namespace {

namespace fs = std::filesystem;

// The skinned strip with a clip on its arm: nodes, a mesh, a skin and a clip all go through the entry.
std::string StripFile() {
    // The file is returned in binary form, which carries its buffer inside; that is the form the
    // cache keeps.
    test::GltfBuilder b = test::SkinFixture();
    const int times = b.Floats({0, 1}, "SCALAR");
    // Two keys of three floats each: the arm goes from (0, 1, 0) at time 0 to (0, 2, 0) at time 1.
    // The sampler names no interpolation, which glTF reads as linear.
    const int lifts = b.Floats({0, 1, 0, 0, 2, 0}, "VEC3");
    b.doc["animations"] = {
        {{"name", "Lift"},
         {"channels", {{{"sampler", 0}, {"target", {{"node", 2}, {"path", "translation"}}}}}},
         {"samplers", {{{"input", times}, {"output", lifts}}}}}};
    const std::vector<std::uint8_t> bytes = b.Binary();
    return std::string(bytes.begin(), bytes.end());
}

std::vector<std::uint8_t> Bytes(const std::string& text) {
    return {text.begin(), text.end()};
}

// Values are compared exactly, without a tolerance, because an entry has to give back the very
// floats that were parsed. Both models need at least one skin and a clip with a channel, as the
// strip has, since those are read at index 0. A failed size check returns from this helper only,
// not from the test that called it.
void ExpectSame(const Model& a, const Model& b) {
    EXPECT_EQ(a.name(), b.name());
    ASSERT_EQ(a.nodes().size(), b.nodes().size());
    for (size_t i = 0; i < a.nodes().size(); ++i) {
        const ModelNode &x = a.nodes()[i], &y = b.nodes()[i];
        EXPECT_EQ(x.name, y.name);
        EXPECT_EQ(std::tie(x.parent, x.children, x.mesh, x.skin),
                  std::tie(y.parent, y.children, y.mesh, y.skin));
        EXPECT_EQ(std::tie(x.pose.position, x.pose.rotation, x.pose.scale),
                  std::tie(y.pose.position, y.pose.rotation, y.pose.scale));
    }
    ASSERT_EQ(a.meshes().size(), b.meshes().size());
    for (size_t m = 0; m < a.meshes().size(); ++m) {
        // Only the first submesh is compared, and at() throws if a mesh has none instead of
        // reading past the end.
        const ModelSubmesh &x = a.meshes()[m].submeshes.at(0), &y = b.meshes()[m].submeshes.at(0);
        EXPECT_EQ(std::tie(x.positions, x.joints, x.weights, x.indices, x.materialName),
                  std::tie(y.positions, y.joints, y.weights, y.indices, y.materialName));
    }
    ASSERT_EQ(a.skins().size(), b.skins().size());
    EXPECT_EQ(a.skins()[0].joints, b.skins()[0].joints);
    EXPECT_EQ(a.skins()[0].inverseBindMatrices, b.skins()[0].inverseBindMatrices);
    ASSERT_EQ(a.clips().size(), b.clips().size());
    EXPECT_EQ(a.clips()[0].name(), b.clips()[0].name());
    EXPECT_EQ(a.clips()[0].channels()[0].values, b.clips()[0].channels()[0].values);
    EXPECT_EQ(a.bounds().radius, b.bounds().radius);
}

struct CacheScene {
    TempFolder folder;
    // Member initialisers run before the constructor body, so this still sees the folder that was
    // set before the scene changes it.
    fs::path previous = ModelCache::folder();
    CacheScene() { ModelCache::SetFolder(folder / "cache"); }
    // Runs before the members are destroyed, so the cache has let go of the temporary folder by
    // the time that folder goes away.
    ~CacheScene() { ModelCache::SetFolder(previous); }

    // The file is written anew on each call, and the model takes its name from the file name
    // without the extension.
    std::shared_ptr<const Model> LoadFile(const std::string& name, const std::string& bytes) {
        auto loaded = GltfLoader::LoadFile(folder.Write(name, bytes));
        EXPECT_TRUE(loaded.ok()) << loaded.error();
        return loaded.ok() ? loaded.value() : nullptr;
    }
    int Entries() const {
        // The cache folder may not exist before the first entry is written. That counts as no
        // entries, and the error code keeps the check from throwing.
        std::error_code none;
        if (!fs::exists(folder / "cache", none)) return 0;
        return static_cast<int>(
            std::distance(fs::directory_iterator(folder / "cache"), fs::directory_iterator()));
    }
};

TEST(ModelCache, AModelFileDecodedOnceIsReadBackWholeUnderItsBytesAndName) {
    CacheScene scene;
    const std::string file = StripFile();
    const auto parsed = scene.LoadFile("Strip.glb", file);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(scene.Entries(), 1);
    // Reads the entry directly, without the loader, so a parse cannot stand in for a missing
    // entry.
    const auto cached = ModelCache::Read(ModelCache::Key(Bytes(file), "Strip"));
    ASSERT_TRUE(cached);
    ExpectSame(*parsed, *cached);
    ExpectSame(*parsed, *scene.LoadFile("Strip.glb", file));  // the second load is served from the entry
    EXPECT_EQ(scene.Entries(), 1);

    // The same bytes under another name are another model; other bytes never meet this entry.
    EXPECT_EQ(scene.LoadFile("Copy.glb", file)->name(), "Copy");
    // A single added byte is enough to change the key.
    EXPECT_NE(ModelCache::Key(Bytes(file + " "), "Strip"), ModelCache::Key(Bytes(file), "Strip"));
    // One entry for Strip and one for Copy, although the bytes are the same.
    EXPECT_EQ(scene.Entries(), 2);
    // A text file may lean on buffers beside it that its key does not cover, so it is not kept.
    scene.LoadFile("Text.gltf", test::HierarchyFixture().Text());
    EXPECT_EQ(scene.Entries(), 2);
}

TEST(ModelCache, ADamagedOrForeignEntryReadsAsAbsentAndIsWrittenAfresh) {
    const std::string file = StripFile();
    // The key depends on the bytes and the name only, so one key serves all cases even though each
    // has its own folder.
    const std::uint64_t key = ModelCache::Key(Bytes(file), "Strip");
    // The flipped bit and the changed fifth byte leave the length as it was, so a size check alone
    // would not notice them. The other cases change the length, down to nothing at all.
    const std::vector<std::pair<const char*, std::function<void(std::string&)>>> damages = {
        {"truncated", [](std::string& e) { e.resize(e.size() / 2); }},
        {"a payload byte flipped", [](std::string& e) { e[e.size() - 7] ^= 0x20; }},
        {"another format", [](std::string& e) { e[4] = static_cast<char>(e[4] + 1); }},
        {"not an entry", [](std::string& e) { e = "PMDC"; }},
        {"empty", [](std::string& e) { e.clear(); }}};
    for (const auto& [what, damage] : damages) {
        SCOPED_TRACE(what);
        CacheScene scene;
        const auto parsed = scene.LoadFile("Strip.glb", file);
        // The scene's folder is new and one file was loaded, so the first thing found in it is the
        // entry.
        const fs::path entry = fs::directory_iterator(scene.folder / "cache")->path();
        std::ifstream in(entry, std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        in.close();
        damage(bytes);
        // The stream is a temporary that closes at the end of this statement, so the damaged bytes
        // are on disk before Read looks at them.
        std::ofstream(entry, std::ios::binary | std::ios::trunc) << bytes;
        EXPECT_EQ(ModelCache::Read(key), nullptr);
        // The loader has to fall back to the model file and give the same model as before the
        // damage.
        ExpectSame(*parsed, *scene.LoadFile("Strip.glb", file));
        EXPECT_NE(ModelCache::Read(key), nullptr);  // rewritten by the parse
    }
}

TEST(ModelCache, AByteChangedAnywhereInTheFileOrTheEntryIsNoticed) {
    const std::string file = StripFile();
    const std::uint64_t key = ModelCache::Key(Bytes(file), "Strip");
    for (size_t at = 0; at < file.size(); ++at) {
        std::string changed = file;
        changed[at] = static_cast<char>(changed[at] ^ 0x01);
        ASSERT_NE(ModelCache::Key(Bytes(changed), "Strip"), key) << "byte " << at;
    }
    CacheScene scene;
    scene.LoadFile("Strip.glb", file);
    const fs::path entry = fs::directory_iterator(scene.folder / "cache")->path();
    std::ifstream in(entry, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    in.close();
    // Past the 24-byte header, whose fields are checked as such: every 37th payload byte and the last.
    std::vector<size_t> positions;
    for (size_t at = 24; at < bytes.size(); at += 37) positions.push_back(at);
    positions.push_back(bytes.size() - 1);
    for (const size_t at : positions) {
        std::string damaged = bytes;
        damaged[at] = static_cast<char>(damaged[at] ^ 0x01);
        std::ofstream(entry, std::ios::binary | std::ios::trunc) << damaged;
        ASSERT_EQ(ModelCache::Read(key), nullptr) << "byte " << at;
    }
}

TEST(ModelCache, AShippedEntryServesWhatThePlayersCacheLacksAndADamagedOneIsParsedInstead) {
    const std::string file = StripFile();
    CacheScene scene;
    const fs::path previous = ModelCache::shippedFolder();
    ModelCache::SetFolder(scene.folder / "shipped");  // as the build cooks it
    const auto parsed = scene.LoadFile("Strip.glb", file);
    ModelCache::SetFolder(scene.folder / "cache");
    ModelCache::SetShippedFolder(scene.folder / "shipped");

    ExpectSame(*parsed, *scene.LoadFile("Strip.glb", file));
    EXPECT_EQ(scene.Entries(), 0);  // read, not parsed: nothing for the player's cache

    const fs::path shipped = fs::directory_iterator(scene.folder / "shipped")->path();
    std::ofstream(shipped, std::ios::binary | std::ios::trunc) << "PMDC";
    ExpectSame(*parsed, *scene.LoadFile("Strip.glb", file));
    EXPECT_EQ(scene.Entries(), 1);
    ModelCache::SetShippedFolder(previous);
}

TEST(ModelCache, AnEmptyFolderTurnsTheCacheOff) {
    CacheScene scene;
    // Replaces the folder set by the scene, whose destructor still puts the earlier one back.
    ModelCache::SetFolder({});
    ASSERT_TRUE(scene.LoadFile("Strip.glb", StripFile()));
    EXPECT_EQ(ModelCache::Read(ModelCache::Key(Bytes(StripFile()), "Strip")), nullptr);
    // This counts the scene's own cache folder, which nothing has written to.
    EXPECT_EQ(scene.Entries(), 0);
}

}  // namespace
}  // namespace pelmora
