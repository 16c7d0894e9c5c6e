// Ctrl+C, a closed terminal or a cancelled batch job end the game as a normal quit: saved, state written.
#include "app/GameProcess.h"
#include "app/QuitSignals.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <csignal>

namespace pelmora {
namespace {

struct SignalCase {
    int signal;
    bool windowed;
};

class QuitBySignal : public GameProcess, public ::testing::WithParamInterface<SignalCase> {};

TEST_P(QuitBySignal, SavesAndWritesTheStateThenExitsWithZero) {
    const auto [signal, windowed] = GetParam();
    // The windowed run draws through SDL's off-screen driver, so it needs no display.
    const std::string mode = windowed ? "" : "--headless ";
    const pid_t game = Start(mode + "--seconds 600 --log-level debug --data-dir " + (dir / "data").string() +
                                 " --state-out " + (dir / "state.json").string(),
                             {"SDL_VIDEODRIVER=offscreen"});
    // The levels load after the handlers are in place and before the first frame.
    ASSERT_TRUE(WaitForOutput("Trying to get level")) << Read("err.txt");
    kill(game, signal);
    EXPECT_EQ(Wait(game), 0) << Read("err.txt");
    EXPECT_TRUE(std::filesystem::exists(dir / "data" / "save2.dat"));
    const auto state = nlohmann::json::parse(Read("state.json"), nullptr, false);
    ASSERT_TRUE(state.is_object()) << Read("err.txt");
    EXPECT_EQ(state["level"], 1);
    EXPECT_NE(Read("err.txt").find("Quitting on SIG"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Signals, QuitBySignal,
                         ::testing::Values(SignalCase{SIGINT, false}, SignalCase{SIGTERM, false},
                                           SignalCase{SIGHUP, false}, SignalCase{SIGINT, true},
                                           SignalCase{SIGTERM, true}, SignalCase{SIGHUP, true}),
                         [](const auto& info) {
                             return std::string(info.param.windowed ? "Windowed" : "Headless") +
                                    QuitSignals::Name(info.param.signal);
                         });

// A folder put where the upgrade file goes while the game runs: its quit save cannot succeed, and the
// exit must not pretend it did.
TEST_F(GameProcess, AQuitWhoseSaveFailsExitsWithAnErrorThatSaysSo) {
    const pid_t game = Start("--headless --seconds 600 --log-level debug --data-dir " +
                             (dir / "data").string() + " --state-out " + (dir / "state.json").string());
    ASSERT_TRUE(WaitForOutput("Trying to get level")) << Read("err.txt");
    std::filesystem::create_directories(dir / "data" / "incremental.dat" / "blocker");
    kill(game, SIGTERM);
    EXPECT_EQ(Wait(game), 1) << Read("err.txt");
    EXPECT_NE(Read("err.txt").find("the last save failed"), std::string::npos) << Read("err.txt");
    EXPECT_TRUE(std::filesystem::exists(dir / "state.json"));
}

}  // namespace
}  // namespace pelmora
