// The game binary ends its process right after the last save, leaving the scene, the renderer and the
// heap to the system: what it leaves on disk must be what a run that takes everything down leaves.
#include "app/Application.h"
#include "app/GameProcess.h"
#include "platform/core/LogCapture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace pelmora {
namespace {

// Every file under the folder but the lock (it holds the process id), by its path inside the folder.
std::map<std::string, std::string> FilesUnder(const std::filesystem::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file() || entry.path().filename() == ".lock") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        files[std::filesystem::relative(entry.path(), folder).string()] = bytes.str();
    }
    return files;
}

TEST_F(GameProcess, AQuitThatEndsTheProcessLeavesTheFilesOfAFullTeardown) {
    // A returning player's run: the saves of an earlier one are found, changed and written again.
    const auto args = [this](const std::string& name, int seed) {
        const std::filesystem::path out = dir / name;
        Options o;
        o.headless = true;
        o.autoplay = true;
        o.seed = seed;
        o.frames = 3000;
        o.dataDir = (out / "data").string();
        o.stateOut = (out / "state.json").string();
        o.eventsOut = (out / "events.jsonl").string();
        return o;
    };
    const auto command = [](const Options& o) {
        return "--headless --autoplay --seed " + std::to_string(*o.seed) + " --frames 3000 --data-dir " +
               o.dataDir + " --state-out " + o.stateOut + " --events-out " + o.eventsOut;
    };
    ASSERT_EQ(Run(command(args("ended", 4))), 0) << Read("err.txt");
    std::filesystem::copy(dir / "ended", dir / "tornDown", std::filesystem::copy_options::recursive);
    ASSERT_EQ(Run(command(args("ended", 5))), 0) << Read("err.txt");
    {
        const LogCapture logs;  // the binary's log goes to err.txt; this run's is not the test's
        ASSERT_EQ(Application(args("tornDown", 5)).Run(Application::Ending::TearDown), 0);
    }
    const auto ended = FilesUnder(dir / "ended"), tornDown = FilesUnder(dir / "tornDown");
    EXPECT_TRUE(ended.contains("data/save2.dat"));
    EXPECT_TRUE(ended.contains("data/prefs.sqlite"));
    EXPECT_EQ(ended.size(), tornDown.size());
    for (const auto& [path, bytes] : tornDown) {
        const auto it = ended.find(path);
        ASSERT_NE(it, ended.end()) << path;
        EXPECT_TRUE(it->second == bytes) << path << " differs";
    }
}

}  // namespace
}  // namespace pelmora
