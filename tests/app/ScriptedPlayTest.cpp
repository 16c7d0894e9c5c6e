// A scripted player through the whole game process, headless and in a window: start the run, lose it
// with the developer key, and press the lose panel's retry button by pointer, which replays the level.
#include "app/GameProcess.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace pelmora {
namespace {

// Window pixels with the origin at the bottom left; the retry button sits on the lower half of the
// lose panel of a 540 x 960 window.
constexpr const char* kScript =
    "{\"t\": 0.5, \"type\": \"down\", \"x\": 270, \"y\": 300}\n"
    "{\"t\": 0.55, \"type\": \"up\", \"x\": 270, \"y\": 300}\n"
    "{\"t\": 1.5, \"type\": \"key\", \"key\": \"L\"}\n"
    "{\"t\": 2.5, \"type\": \"down\", \"x\": 270, \"y\": 405}\n"
    "{\"t\": 2.6, \"type\": \"up\", \"x\": 270, \"y\": 405}\n";

class ScriptedPlay : public GameProcess {
  protected:
    nlohmann::json Play(const std::string& mode) {
        std::ofstream(dir / "script.jsonl") << kScript;
        const std::string common = " --data-dir " + (dir / "data").string() + " --input-script " +
                                   (dir / "script.jsonl").string() + " --state-out " +
                                   (dir / "state.json").string();
        EXPECT_EQ(Run(mode + common), 0) << Read("err.txt");
        return nlohmann::json::parse(Read("state.json"), nullptr, false);
    }
    static void ExpectReplayedLevel(const nlohmann::json& state) {
        ASSERT_TRUE(state.is_object());
        // Back on the main menu of a freshly loaded level 1: the girl stands at the start again.
        EXPECT_EQ(state["openPanels"], nlohmann::json::array({"MainMenu"}));
        EXPECT_EQ(state["level"], 1);
        EXPECT_EQ(state["gameActive"], false);
        EXPECT_NEAR(state["playerZ"].get<double>(), 0.0, 1e-3);
    }
};

TEST_F(ScriptedPlay, TheRetryButtonIsPressedByScriptedInputHeadless) {
    ExpectReplayedLevel(Play("--headless --frames 300"));
}

TEST_F(ScriptedPlay, TheRetryButtonIsPressedByScriptedInputInAWindow) {
    ExpectReplayedLevel(Play("--screenshot " + (dir / "shot.png").string() + " --screenshot-frame 300"));
    EXPECT_TRUE(std::filesystem::exists(dir / "shot.png"));
}

// The bot replaces the window's own input after the window opened; the window must stop feeding the one it
// made (under the sanitizers a stale one fails the run at its first frame).
TEST_F(ScriptedPlay, TheBotPlaysInAWindow) {
    ASSERT_EQ(Run("--autoplay --seed 1 --screenshot " + (dir / "shot.png").string() +
                  " --screenshot-frame 300 --data-dir " + (dir / "data").string() + " --state-out " +
                  (dir / "state.json").string()),
              0)
        << Read("err.txt");
    const auto state = nlohmann::json::parse(Read("state.json"), nullptr, false);
    ASSERT_TRUE(state.is_object());
    EXPECT_EQ(state["gameActive"], true);  // the bot's tap started the run
}

}  // namespace
}  // namespace pelmora
