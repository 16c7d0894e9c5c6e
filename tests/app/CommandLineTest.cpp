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
    const ParseResult r = CommandLine::Parse({"--headless", "--frames", "120", "--seed", "7", "--window", "720x1280",
                                              "--log-level", "warning", "--state-out", "s.json"});
    ASSERT_FALSE(r.exitCode) << r.output;
    EXPECT_TRUE(r.options.headless);
    EXPECT_EQ(r.options.frames, 120);
    EXPECT_EQ(r.options.seed, 7);
    EXPECT_EQ(r.options.windowWidth, 720);
    EXPECT_EQ(r.options.windowHeight, 1280);
    EXPECT_EQ(r.options.stateOut, "s.json");
}

TEST(CommandLine, RejectsBadArgumentsWithExitCodeTwoAndTheUsage) {
    const std::vector<std::vector<std::string>> cases = {
        {"--bogus"},           {"--frames", "0"},          {"--frames", "x"},     {"--frames", "5", "--seconds", "1"},
        {"--window", "big"},   {"--log-level", "chatty"},  {"--fps", "0"},        {"--screenshot-frame", "3"},
    };
    for (const auto& args : cases) {
        const ParseResult r = CommandLine::Parse(args);
        ASSERT_TRUE(r.exitCode) << args[0];
        EXPECT_EQ(*r.exitCode, 2) << args[0];
        EXPECT_NE(r.output.find("Usage"), std::string::npos) << args[0];
    }
}

TEST(CommandLine, HelpAndVersionExitWithZero) {
    EXPECT_EQ(CommandLine::Parse({"--help"}).exitCode, 0);
    const ParseResult version = CommandLine::Parse({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_NE(version.output.find("pelmora "), std::string::npos);
}

TEST_F(GameProcess, AHeadlessRunWritesTheFrameAndTimeItReached) {
    const fs::path data = dir / "data";
    ASSERT_EQ(Run("--headless --frames 120 --data-dir " + data.string() + " --state-out " + (dir / "s.json").string()), 0)
        << Read("err.txt");
    const auto state = nlohmann::json::parse(Read("s.json"));
    EXPECT_EQ(state["frame"], 120);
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
}

TEST_F(GameProcess, ADataFolderThatCannotBeCreatedExitsWithOne) {
    std::ofstream(dir / "plain-file") << "x";
    EXPECT_EQ(Run("--headless --frames 5 --data-dir " + (dir / "plain-file" / "sub").string()), 1);
    EXPECT_NE(Read("err.txt").find("data folder"), std::string::npos);
}

TEST_F(GameProcess, ADamagedSettingsDatabaseIsSetAsideAndTheGameStarts) {
    const fs::path data = dir / "data";
    fs::create_directories(data);
    std::ofstream(data / "prefs.sqlite") << "this is not a database, just a damaged file";
    EXPECT_EQ(Run("--headless --frames 5 --data-dir " + data.string()), 0) << Read("err.txt");
    EXPECT_TRUE(fs::exists(data / "prefs.sqlite.corrupt"));
    EXPECT_NE(Read("err.txt").find("damaged"), std::string::npos);
}

}  // namespace
}  // namespace pelmora
