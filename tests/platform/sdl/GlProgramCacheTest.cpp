// Shader programs kept as driver binaries in the user's cache folder: a later build loads the entry, and
// an entry that is damaged is built from source again and replaced.
#include "platform/core/Engine.h"
#include "platform/sdl/GlProgram.h"
#include "platform/sdl/SdlPlatform.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <system_error>
#include <unistd.h>

namespace pelmora {
namespace {

constexpr const char* kVertex = R"(
uniform vec2 uOffset;
void main() { gl_Position = vec4(uOffset, 0.0, 1.0); }
)";
constexpr const char* kFragment = R"(
uniform vec4 uColor;
out vec4 outColor;
void main() { outColor = uColor; }
)";

std::string Bytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::set<std::filesystem::path> FilesIn(const std::filesystem::path& folder) {
    std::set<std::filesystem::path> files;
    std::error_code missing;
    for (const auto& file : std::filesystem::directory_iterator(folder, missing)) files.insert(file.path());
    return files;
}

class GlProgramCacheTest : public ::testing::Test {
  protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("XDG_CACHE_HOME", cache.c_str(), 1);
        std::string error;
        ASSERT_TRUE(platform.Start(engine, {16, 16, true, false}, error)) << error;
    }
    void TearDown() override { std::filesystem::remove_all(cache); }

    std::filesystem::path cache =
        std::filesystem::temp_directory_path() / ("pelmora-program-cache-" + std::to_string(getpid()));
    std::filesystem::path programs = cache / "pelmora" / "programs";
    Engine engine{EngineConfig{16, 16}};
    SdlPlatform platform;  // the renderer's own programs are built, and kept, as it starts
};

TEST_F(GlProgramCacheTest, AnEntryIsLoadedAndADamagedOneIsBuiltAgainAndReplaced) {
    const std::set<std::filesystem::path> before = FilesIn(programs);
    {
        GlProgram built;
        std::string error;
        ASSERT_TRUE(built.Build(kVertex, kFragment, error)) << error;
    }
    std::set<std::filesystem::path> added = FilesIn(programs);
    for (const auto& file : before) added.erase(file);
    if (added.empty()) GTEST_SKIP() << "this driver offers no program binaries";
    ASSERT_EQ(added.size(), 1u);
    const std::filesystem::path entry = *added.begin();
    const std::string good = Bytes(entry);
    const auto overwrite = [&entry](const std::string& bytes) {
        std::ofstream(entry, std::ios::binary | std::ios::trunc) << bytes;
    };
    struct Case {
        const char* name;
        std::function<void()> damage;
    };
    const Case cases[] = {
        {"kept", [] {}},
        {"truncated", [&] { overwrite(good.substr(0, good.size() / 2)); }},
        {"a byte changed", [&] { overwrite(good.substr(0, good.size() - 1) + char(good.back() ^ 0x5a)); }},
        {"not an entry", [&] { overwrite("hello"); }},
    };
    for (const Case& c : cases) {
        c.damage();
        GlProgram program;
        std::string error;
        ASSERT_TRUE(program.Build(kVertex, kFragment, error)) << c.name << ": " << error;
        EXPECT_GE(program.Uniform("uColor"), 0) << c.name;
        EXPECT_GE(program.Uniform("uOffset"), 0) << c.name;
        EXPECT_EQ(Bytes(entry).size(), good.size()) << c.name << ": the entry is replaced";
    }
}

}  // namespace
}  // namespace pelmora
