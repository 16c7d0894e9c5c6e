// Two copies on one data folder: the second says who holds it and exits, or (asked to) plays unsaved.
#include "app/GameProcess.h"

#include <gtest/gtest.h>

#include <csignal>
#include <string>

namespace pelmora {
namespace {

TEST_F(GameProcess, ASecondCopyOnTheDataFolderNamesTheHolderAndExitsOrPlaysWithoutSaving) {
    const std::string data = " --data-dir " + (dir / "data").string();
    // A headless run far longer than the test, so the holder is still there for the second copy.
    const pid_t first = Start("--headless --seconds 1000000 --log-level debug" + data);
    ASSERT_TRUE(WaitForOutput("Trying to get level")) << Read("err.txt");

    EXPECT_EQ(Run("--headless --frames 30" + data), 1);
    EXPECT_NE(
        Read("err.txt").find("in use by another copy of the game (process " + std::to_string(first) + ")"),
        std::string::npos)
        << Read("err.txt");

    EXPECT_EQ(Run("--headless --frames 30 --unsaved-when-locked" + data), 0) << Read("err.txt");
    EXPECT_NE(Read("err.txt").find("playing without saving"), std::string::npos) << Read("err.txt");
    EXPECT_FALSE(std::filesystem::exists(dir / "data" / "save2.dat"));

    kill(first, SIGTERM);
    EXPECT_EQ(Wait(first), 0);
    EXPECT_TRUE(std::filesystem::exists(dir / "data" / "save2.dat"));
    // The lock went with its holder.
    EXPECT_EQ(Run("--headless --frames 5" + data), 0) << Read("err.txt");
}

}  // namespace
}  // namespace pelmora
