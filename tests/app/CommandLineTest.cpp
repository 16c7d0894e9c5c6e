#include "app/Options.h"

#include "app/GameProcess.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace pelmora {
namespace {

namespace fs = std::filesystem;

TEST(CommandLine, ParsesTheGameOptions) {
    const ParseResult r = CommandLine::Parse({"--headless", "--frames", "120", "--seed", "7", "--window",
                                              "720x1280", "--log-level", "warning", "--state-out", "s.json"});
    ASSERT_FALSE(r.exitCode) << r.output;
    EXPECT_TRUE(r.options.headless);
    EXPECT_EQ(r.options.frames, 120);
    EXPECT_EQ(r.options.seed, 7);
    EXPECT_EQ(r.options.windowWidth, 720);
    EXPECT_EQ(r.options.windowHeight, 1280);
    EXPECT_EQ(r.options.stateOut, "s.json");
    EXPECT_FALSE(r.options.autoplay);
    EXPECT_FALSE(r.options.girlType);
    EXPECT_EQ(r.options.botSkill, "best");
    EXPECT_FALSE(r.options.startLevel);
    const ParseResult bot =
        CommandLine::Parse({"--autoplay", "--girl-type", "SuperHero", "--bot-skill", "poor", "--headless",
                            "--start-level", "12", "--stop-after-levels", "1", "--plays-out", "p.jsonl"});
    ASSERT_FALSE(bot.exitCode) << bot.output;
    EXPECT_TRUE(bot.options.autoplay);
    EXPECT_EQ(bot.options.girlType, GirlType::SuperHero);
    EXPECT_EQ(bot.options.botSkill, "poor");
    EXPECT_EQ(bot.options.startLevel, 12);
    EXPECT_EQ(bot.options.stopAfterLevels, 1);
    EXPECT_EQ(bot.options.playsOut, "p.jsonl");
}

TEST(CommandLine, RejectsBadArgumentsWithExitCodeTwoAndTheUsage) {
    const std::vector<std::vector<std::string>> cases = {
        {"--bogus"},
        {"--frames", "0"},
        {"--frames", "x"},
        {"--frames", "5", "--seconds", "1"},
        {"--window", "big"},
        {"--log-level", "chatty"},
        {"--ads", "sometimes"},
        {"--fps", "0"},
        {"--screenshot-frame", "3"},
        {"--seconds", "nan"},
        {"--seconds", "inf"},
        {"--seconds", "-1"},
        {"--seconds", "1e300"},
        {"--seconds", "1e-15"},
        {"--unsaved-when-locked"},
        {"--no-sync"},
        {"--seconds", "0.01", "--fps", "60"},
        {"--stats", "/dev/null"},
        {"--events-out", "/dev/zero"},
        {"--state-out", "/tmp"},
        {"--input-script", "/dev/urandom"},
        {"--data-dir", ""},
        {"--state-out", ""},
        {"--input-script", ""},
        {"--headless", "--screenshot", "shot.png"},
        {"--girl-type", "Dragon"},
        {"--girl-type", ""},
        {"--autoplay", "--input-script", "play.jsonl"},
        {"--screenshot-frame", "-1", "--screenshot", "shot.png"},
        {"--autoplay", "--bot-skill", "expert"},
        {"--bot-skill", "good"},
        {"--start-level", "0"},
        {"--stop-after-levels", "1"},
        {"--plays-out", ""},
    };
    for (const auto& args : cases) {
        const ParseResult r = CommandLine::Parse(args);
        const std::string name = args[0] + (args.size() > 1 ? " " + args[1] : "");
        ASSERT_TRUE(r.exitCode) << name;
        EXPECT_EQ(*r.exitCode, 2) << name;
        EXPECT_NE(r.output.find("Usage"), std::string::npos) << name;
        // The complaint is a short first line, never the largest double written out in full.
        EXPECT_LT(r.output.find('\n'), 160u) << r.output.substr(0, 200);
    }
}

TEST(CommandLine, HelpAndVersionExitWithZero) {
    // A present 0 differs from an empty exit code: an empty one would not compare equal to 0 and
    // would mean that the game starts.
    EXPECT_EQ(CommandLine::Parse({"--help"}).exitCode, 0);
    const ParseResult version = CommandLine::Parse({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_NE(version.output.find("pelmora "), std::string::npos);
}

TEST_F(GameProcess, AHeadlessRunWritesTheFrameAndTimeItReached) {
    const fs::path data = dir / "data";
    // Asserted rather than expected: after a failed run the state file may be absent, Read would
    // return an empty string, and the parse below would throw.
    ASSERT_EQ(Run("--headless --frames 120 --data-dir " + data.string() + " --state-out " +
                  (dir / "s.json").string()),
              0)
        << Read("err.txt");
    const auto state = nlohmann::json::parse(Read("s.json"));
    EXPECT_EQ(state["frame"], 120);
    // 120 frames make 2.0 seconds of game time, 1/60 second a frame, however fast the machine ran
    // them.
    EXPECT_NEAR(state["time"].get<double>(), 2.0, 1e-9);
}

TEST_F(GameProcess, AMalformedInputScriptExitsWithTwo) {
    std::ofstream(dir / "script.jsonl") << "{\"t\": 0.5, \"type\": \"down\", \"x\": 1, \"y\": 1}\n{oops\n";
    EXPECT_EQ(Run("--headless --frames 5 --data-dir " + (dir / "data").string() + " --input-script " +
                  (dir / "script.jsonl").string()),
              2);
    EXPECT_NE(Read("err.txt").find("line 2"), std::string::npos);
    EXPECT_EQ(Run("--headless --frames 5 --data-dir " + (dir / "data").string() + " --input-script " +
                  (dir / "missing.jsonl").string()),
              2);
    EXPECT_EQ(Run("--headless --frames 5 --data-dir " + (dir / "data").string() + " --input-script " +
                  dir.string()),
              2);
    // Each Run overwrites err.txt, so this reads only the message of the last run, the one given a
    // folder as its script.
    EXPECT_NE(Read("err.txt").find("is a folder"), std::string::npos);
}

// Without a display nothing could be seen: say so and exit 1 rather than play unseen.
TEST_F(GameProcess, AWindowedRunWithoutAnAnsweringDisplayExitsWithOne) {
    // An empty DISPLAY and one that names a server nobody runs fail differently, and the message
    // should tell them apart.
    const std::pair<const char*, const char*> cases[] = {
        {"DISPLAY=", "no display found"},
        {"DISPLAY=:987", "no display answered at DISPLAY=:987"},
    };
    for (const auto& [display, message] : cases) {
        // Wayland and the SDL driver choice are blanked too, or the settings of the desktop
        // running the tests could still supply a window.
        const pid_t game = Start("--frames 5 --data-dir " + (dir / "data").string(),
                                 {display, "WAYLAND_DISPLAY=", "SDL_VIDEODRIVER="});
        EXPECT_EQ(Wait(game), 1) << display;
        EXPECT_NE(Read("err.txt").find(message), std::string::npos) << Read("err.txt");
        EXPECT_NE(Read("err.txt").find("--headless"), std::string::npos) << display;
    }
}

// A normal start shows what a player needs; the loading steps are still there at debug level.
TEST_F(GameProcess, TheLoadingStepsLogAtDebugLevelOnly) {
    // Both runs share these arguments, so the log level is the only option that differs between
    // them.
    const std::string args = "--headless --frames 5 --data-dir " + (dir / "data").string();
    ASSERT_EQ(Run(args), 0) << Read("err.txt");
    EXPECT_EQ(Read("err.txt").find("[I] Trying to get"), std::string::npos) << Read("err.txt");
    EXPECT_EQ(Read("err.txt").find("[I] Ran "), std::string::npos) << Read("err.txt");
    ASSERT_EQ(Run(args + " --log-level debug"), 0) << Read("err.txt");
    EXPECT_NE(Read("err.txt").find("Trying to get level29"), std::string::npos) << Read("err.txt");
}

TEST_F(GameProcess, ADataFolderThatCannotBeCreatedExitsWithOne) {
    // A folder can't be made beneath a regular file, whatever rights the user has, so this fails
    // even for root, unlike a folder that is merely write-protected.
    std::ofstream(dir / "plain-file") << "x";
    EXPECT_EQ(Run("--headless --frames 5 --data-dir " + (dir / "plain-file" / "sub").string()), 1);
    EXPECT_NE(Read("err.txt").find("data folder"), std::string::npos);
}

TEST_F(GameProcess, ADamagedSettingsDatabaseIsSetAsideAndTheGameStarts) {
    const fs::path data = dir / "data";
    // The folder must exist first, because an output stream creates a file but not its parent
    // folders.
    fs::create_directories(data);
    std::ofstream(data / "prefs.sqlite") << "this is not a database, just a damaged file";
    EXPECT_EQ(Run("--headless --frames 5 --data-dir " + data.string()), 0) << Read("err.txt");
    // The damaged file is kept under a new name rather than deleted, so its contents can still be
    // looked at.
    EXPECT_TRUE(fs::exists(data / "prefs.sqlite.corrupt"));
    EXPECT_NE(Read("err.txt").find("damaged"), std::string::npos);
}

}  // namespace
}  // namespace pelmora
