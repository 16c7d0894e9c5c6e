// Shader programs kept as driver binaries in the user's cache folder: a later build loads the entry, and
// an entry that is damaged or that the driver refuses is built from source again and replaced.
#include "platform/sdl/GlProgram.h"
#include "platform/sdl/GlProgramCache.h"
#include "platform/sdl/SdlWindow.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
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

class GlProgramCacheTest : public ::testing::Test {
  protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("XDG_CACHE_HOME", cache.c_str(), 1);
        std::string error;
        WindowConfig config;
        config.width = config.height = 16;
        config.hidden = true;
        ASSERT_TRUE(window.Create(config, error)) << error;
    }
    void TearDown() override { std::filesystem::remove_all(cache); }
    // The entry of the test's program, as the build names it (the version line comes first).
    std::filesystem::path Entry() const {
        std::filesystem::path found;
        for (const auto& file : std::filesystem::directory_iterator(cache / "pelmora" / "programs"))
            found = file.path();
        return found;
    }

    std::filesystem::path cache =
        std::filesystem::temp_directory_path() / ("pelmora-program-cache-" + std::to_string(getpid()));
    SdlWindow window;
};

TEST_F(GlProgramCacheTest, AnEntryIsLoadedAndADamagedOrRefusedOneIsBuiltAgainAndReplaced) {
    {
        GlProgram built;
        std::string error;
        ASSERT_TRUE(built.Build(kVertex, kFragment, error)) << error;
    }
    const std::filesystem::path entry = Entry();
    if (entry.empty()) GTEST_SKIP() << "this driver offers no program binaries";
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
