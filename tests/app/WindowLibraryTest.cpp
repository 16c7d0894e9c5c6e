// The game binary opens the window library only for a window: headless runs load no SDL or OpenGL.
#include "GameProcess.h"

#include <gtest/gtest.h>

namespace pelmora {
namespace {

class WindowLibraryTest : public GameProcess {
  protected:
    // Runs a copy of the game binary that has no window library beside it.
    int RunLoneCopy(const std::string& args) {
        const std::filesystem::path copy = dir / "pelmora";
        std::filesystem::copy_file(PELMORA_BINARY, copy, std::filesystem::copy_options::overwrite_existing);
        const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY LD_DEBUG=files " + copy.string() +
                                    " " + args + " --data-dir " + (dir / "data").string() + " >" +
                                    (dir / "out.txt").string() + " 2>" + (dir / "err.txt").string();
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
};

TEST_F(WindowLibraryTest, AHeadlessRunLoadsNeitherTheWindowLibraryNorSdl) {
    ASSERT_EQ(RunLoneCopy("--headless --frames 3"), 0) << Read("err.txt");
    const std::string loaded = Read("err.txt");  // the dynamic loader names every library it opens
    EXPECT_NE(loaded.find("libstdc++"), std::string::npos);
    EXPECT_EQ(loaded.find("libSDL2"), std::string::npos);
    EXPECT_EQ(loaded.find("libepoxy"), std::string::npos);
    EXPECT_EQ(loaded.find("pelmora_window"), std::string::npos);
}

TEST_F(WindowLibraryTest, AWindowWithoutItsLibraryFailsWithTheReasonAndTheWayOut) {
    EXPECT_EQ(RunLoneCopy("--frames 3"), 1);
    const std::string err = Read("err.txt");
    EXPECT_NE(err.find("can't load the window backend"), std::string::npos) << err;
    EXPECT_NE(err.find("run with --headless"), std::string::npos) << err;
}

}  // namespace
}  // namespace pelmora
