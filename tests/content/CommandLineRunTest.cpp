// The game binary end to end: a scripted run wins the level, a .NET-written save carries over, the
// powers pay for the men they hit, and the bot's runs repeat exactly.
#include "flow/MonoPeer.h"
#include "platform/storage/TempFolder.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace pelmora {
namespace {

class GameBinary : public ::testing::Test {
  protected:
    int Run(const std::string& extra, double seconds = 2) {
        const std::string command = std::string("'") + PELMORA_BINARY + "' --headless --data-dir '" +
                                    (folder / "data").string() + "' --state-out '" +
                                    (folder / "out.json").string() + "' --seconds " +
                                    std::to_string(seconds) + " --log-level error " + extra;
        const int raw = std::system(command.c_str());
        return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    }
    nlohmann::json State() { return nlohmann::json::parse(std::ifstream(folder / "out.json")); }
    // The kinds of the analytics reports in the events file, in order.
    std::vector<std::string> EventKinds(const std::string& file) {
        std::vector<std::string> kinds;
        std::ifstream in(file);
        for (std::string line; std::getline(in, line);) {
            // The analytics reports only: the ads and mobile-analytics lines have their own tests.
            const nlohmann::json report = nlohmann::json::parse(line);
            if (report["service"] == "analytics") kinds.push_back(report["kind"]);
        }
        return kinds;
    }
    std::string Read(const std::filesystem::path& file) {
        std::ifstream in(file);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    TempFolder folder;
};

// The value of an upgrade table ("dudeIncome", "yearStart") before any upgrade is bought.
int FirstUpgradeLevel(const char* table) {
    std::ifstream prices(std::filesystem::path(PELMORA_SOURCE_DATA_DIR) / "incrementalPrices.json");
    return nlohmann::json::parse(prices)[table][0];
}

TEST_F(GameBinary, ATapThenNWinsTheLevelAndReportsItsStartAndPass) {
    const auto script = folder.Write("script.jsonl",
                                     "{\"t\": 0.5, \"type\": \"down\", \"x\": 270, \"y\": 480}\n"
                                     "{\"t\": 0.55, \"type\": \"up\", \"x\": 270, \"y\": 480}\n"
                                     "{\"t\": 1.0, \"type\": \"key\", \"key\": \"N\"}\n");
    ASSERT_EQ(Run("--input-script '" + script.string() + "'"), 0);
    const nlohmann::json state = State();
    EXPECT_EQ(state["gameOver"], true);
    EXPECT_EQ(state["gameActive"], false);
    EXPECT_EQ(state["level"], 1);
    EXPECT_EQ(state["openPanels"], nlohmann::json::array({"GameWin"}));
    // The developer key wins at once and she stops where she stands: no door is taken after it.
    EXPECT_EQ(EventKinds((folder / "data" / "events.jsonl").string()),
              (std::vector<std::string>{"transaction", "level_start", "level_complete"}));
}

TEST_F(GameBinary, ARunThatNeverSteersEndsOnTheSameYearAtThirtyAndSixtyFramesASecond) {
    const auto tap = folder.Write("tap.jsonl",
                                  "{\"t\": 0.5, \"type\": \"down\", \"x\": 270, \"y\": 480}\n"
                                  "{\"t\": 0.55, \"type\": \"up\", \"x\": 270, \"y\": 480}\n");
    std::vector<int> years;
    for (const char* fps : {"30", "60"}) {
        std::filesystem::remove_all(folder / "data");
        // Ten seconds take her past the first level's last gate, short of its game end.
        ASSERT_EQ(Run("--fps " + std::string(fps) + " --input-script '" + tap.string() + "'", 10.0), 0);
        years.push_back(State()["year"]);
    }
    EXPECT_EQ(years[0], years[1]);
}

TEST_F(GameBinary, ARunThroughTheLeftDoorAndOneThroughTheRightBecomeTwoDifferentGirlTypes) {
    std::vector<std::string> types;
    for (const char* x : {"20", "520"}) {
        std::filesystem::remove_all(folder / "data");
        // A tap starts the run; the drag holds her at one side until she is past the doors.
        const auto drag = folder.Write("drag.jsonl",
                                       "{\"t\": 0.5, \"type\": \"down\", \"x\": 270, \"y\": 480}\n"
                                       "{\"t\": 0.55, \"type\": \"up\", \"x\": 270, \"y\": 480}\n"
                                       "{\"t\": 0.6, \"type\": \"down\", \"x\": 270, \"y\": 480}\n"
                                       "{\"t\": 0.7, \"type\": \"move\", \"x\": " +
                                           std::string(x) + ", \"y\": 480}\n");
        ASSERT_EQ(Run("--input-script '" + drag.string() + "'", 4.0), 0);
        const nlohmann::json state = State();
        ASSERT_TRUE(state["girlType"].is_string());
        types.push_back(state["girlType"]);
        EXPECT_EQ(state["isGameEnd"], false);
    }
    EXPECT_NE(types[0], types[1]);
}

TEST_F(GameBinary, EventsGoWhereToldAndABrokenRemoteFileIsNoObstacle) {
    const auto remote = folder.Write("remote.json", "{\"ReviewLevel\": ");
    const auto events = folder / "elsewhere.jsonl";
    const auto err = folder / "err.txt";
    ASSERT_EQ(Run("--remote-config '" + remote.string() + "' --events-out '" + events.string() + "' 2>'" +
                  err.string() + "'"),
              0);
    EXPECT_NE(Read(err).find("[E] JSON in remote settings file " + remote.string() + " is malformed"),
              std::string::npos)
        << Read(err);
    EXPECT_EQ(EventKinds(events.string()), std::vector<std::string>{"transaction"});
    EXPECT_EQ(State()["openPanels"], nlohmann::json::array({"MainMenu"}));
}

TEST_F(GameBinary, TheAdsModeDecidesWhetherTheBannerShowsAndTheStateSaysSo) {
    for (const auto& [mode, banners] : {std::pair{"fill", 1}, std::pair{"nofill", 0}}) {
        std::filesystem::remove_all(folder / "data");
        ASSERT_EQ(Run(std::string("--ads ") + mode, 2.0), 0);
        const nlohmann::json state = State();
        EXPECT_EQ(state["adsShown"],
                  (nlohmann::json{{"banner", banners}, {"interstitial", 0}, {"rewarded", 0}}));
        EXPECT_EQ(state["soundOn"], true);
        EXPECT_EQ(state["vibrationOn"], true);
        std::ifstream in(folder / "data" / "events.jsonl");
        std::string first;
        std::getline(in, first);
        EXPECT_EQ(nlohmann::json::parse(first)["name"], mode) << "the stand-in's start names its mode";
    }
}

TEST_F(GameBinary, ADotNetWrittenPlayerStartsAtItsLevelAndTheQuitSaveReadsBackInMono) {
    PELMORA_REQUIRE_MONO();
    std::filesystem::create_directories(folder / "data");
    const std::string save = (folder / "data" / "save2.dat").string();
    int status = -1;
    MonoPeer::Run("write-player '" + save + "' 120 7", status);
    ASSERT_EQ(status, 0);
    ASSERT_EQ(Run(""), 0);
    EXPECT_EQ(State()["level"], 7);
    EXPECT_EQ(State()["coins"], 120);
    EXPECT_EQ(MonoPeer::Run("read-player '" + save + "'", status),
              "PlayerData 120 7 6 0 0 0 0 0 0 0 0 0 0 0 0");
    EXPECT_EQ(status, 0);
}

int Through(int year, int operation, int amount) {
    switch (operation) {
        case 0:
            return year + amount;
        case 1:
            return std::max(0, year - amount);
        case 2:
            return year * amount;
        default:
            return amount ? year / amount : 0;
    }
}

// The year of level 1 (all pairs) when the better gate of every pair is taken.
int BestYearOfTheFirstLevel() {
    std::ifstream file(std::filesystem::path(PELMORA_SOURCE_DATA_DIR) / "Levels" / "level0.json");
    const nlohmann::json level = nlohmann::json::parse(file);
    std::vector<nlohmann::json> pairs;
    for (const nlohmann::json& o : level["gameObjects"]) {
        EXPECT_NE(o["objectName"], "MathGate");
        EXPECT_NE(o["objectName"], "MovingMathGate");
        if (o["objectName"] == "DualMathGate") pairs.push_back(o);
    }
    std::sort(pairs.begin(), pairs.end(), [](const auto& a, const auto& b) { return a["posZ"] < b["posZ"]; });
    int year = FirstUpgradeLevel("yearStart");
    for (const nlohmann::json& p : pairs) {
        year = std::max(Through(year, p["leftGateOperation"], p["leftGateAmount"]),
                        Through(year, p["rightGateOperation"], p["rightGateAmount"]));
    }
    return year;
}

TEST_F(GameBinary, EachForcedGirlTypeHitsMenOfLevelOneAndEveryManPaysTheIncomePerMan) {
    const int income = FirstUpgradeLevel("dudeIncome");
    for (const char* type : {"Princess", "Warrior"}) {
        std::filesystem::remove_all(folder / "data");
        // The bot steers to the men; 15 seconds take her past level 1's last man with every dollar landed,
        // onto the game-end road, before the win multiplies the level's dollars.
        ASSERT_EQ(Run(std::string("--autoplay --seed 3 --girl-type ") + type, 15.0), 0) << type;
        const nlohmann::json state = State();
        EXPECT_EQ(state["girlType"], type);
        EXPECT_GT(state["menHit"], 0) << type;
        EXPECT_EQ(state["dollarsInFlight"], 0) << type;
        EXPECT_EQ(state["accumulatedCoin"], state["menHit"].get<int>() * income) << type;
    }
}

TEST_F(GameBinary, TheBotTakesTheBetterGateOfEveryPair) {
    // Twelve seconds take her through level 1's last gate, short of the game end that drains the years.
    ASSERT_EQ(Run("--autoplay --seed 3", 12.0), 0);
    EXPECT_EQ(State()["isGameEnd"], false);
    EXPECT_EQ(State()["year"], BestYearOfTheFirstLevel());
}

TEST_F(GameBinary, LowerSkillsMissYearsTheBestBotTakesAndEachRepeatsForItsSeed) {
    // The bot's years through level 1's gates, short of the game end, per skill and seed: twelve seconds
    // take her through the last gate.
    const auto yearOf = [this](const std::string& skill, int seed) {
        std::filesystem::remove_all(folder / "data");
        EXPECT_EQ(Run("--autoplay --seed " + std::to_string(seed) + " --bot-skill " + skill, 12.0), 0);
        return State()["year"].get<int>();
    };
    const int best = BestYearOfTheFirstLevel();
    int poorMissed = 0;
    for (int seed = 1; seed <= 4; ++seed) {
        EXPECT_EQ(yearOf("best", seed), best) << seed;
        const int poor = yearOf("poor", seed);
        EXPECT_LE(poor, best) << seed;
        poorMissed += poor < best ? 1 : 0;
        EXPECT_EQ(yearOf("poor", seed), poor) << seed;
    }
    EXPECT_GT(poorMissed, 0);
}

TEST_F(GameBinary, APlayStartedAtALevelStopsOnceDecidedAndRecordsItsRun) {
    const std::filesystem::path plays = folder / "plays.jsonl";
    ASSERT_EQ(
        Run("--autoplay --seed 2 --start-level 7 --stop-after-levels 1 --plays-out '" + plays.string() + "'",
            200.0),
        0);
    std::ifstream in(plays);
    std::string line, extra;
    ASSERT_TRUE(std::getline(in, line));
    EXPECT_FALSE(std::getline(in, extra)) << extra;
    const nlohmann::json play = nlohmann::json::parse(line);
    const nlohmann::json state = State();
    EXPECT_EQ(play["level"], 7);
    EXPECT_EQ(state["level"], 7);
    EXPECT_TRUE(play["won"]);
    EXPECT_EQ(play["girlType"], state["girlType"]);
    EXPECT_GT(play["yearAtGameEnd"], 0);
    EXPECT_EQ(play["yearAtEnd"], state["year"]);
    EXPECT_GE(play["zone"], 1);
    EXPECT_LE(play["zone"], play["zones"]);
    EXPECT_EQ(play["multipliedCoins"], play["dollars"].get<int>() * play["zone"].get<int>());
    EXPECT_GT(play["roadSeconds"], 0.0);
    EXPECT_LT(play["roadSeconds"], play["seconds"]);
    // It stopped at the decision, long before the 200 s it was given.
    EXPECT_LT(state["time"], play["time"].get<double>() + 0.05);
    EXPECT_LT(state["time"], 120.0);
}

TEST_F(GameBinary, APlayThatReachesTheLastZoneCountsItsRoadTimeUpToThatZoneNotThroughTheClosingScene) {
    // The best bot reaches level 5's last zone; the closing scene that follows lasts seconds more.
    const std::filesystem::path plays = folder / "plays.jsonl";
    ASSERT_EQ(
        Run("--autoplay --seed 1 --start-level 5 --stop-after-levels 1 --plays-out '" + plays.string() + "'",
            200.0),
        0);
    std::ifstream in(plays);
    std::string line;
    ASSERT_TRUE(std::getline(in, line));
    const nlohmann::json play = nlohmann::json::parse(line);
    ASSERT_EQ(play["zone"], play["zones"]);
    // Zones 4 units apart at the game-end speed of 7, and a second of slack.
    EXPECT_LT(play["roadSeconds"], play["zones"].get<int>() * 4.0 / 7.0 + 1.0);
    EXPECT_GT(play["seconds"].get<double>() - play["roadSeconds"].get<double>(), 10.0);
}

TEST_F(GameBinary, TheBotPassesLevelsAndTwoRunsWithTheSameSeedWriteTheSameStateAndEvents) {
    std::vector<std::string> states, events;
    for (int run = 0; run < 2; ++run) {
        std::filesystem::remove_all(folder / "data");
        ASSERT_EQ(Run("--autoplay --seed 5 --ads fill", 90.0), 0);
        const nlohmann::json state = State();
        EXPECT_GT(state["level"], 2);  // won, claimed and played on
        EXPECT_GT(state["coins"], 0);
        states.push_back(state.dump());
        events.push_back(Read(folder / "data" / "events.jsonl"));
    }
    EXPECT_EQ(states[0], states[1]);
    EXPECT_EQ(events[0], events[1]);
}

}  // namespace
}  // namespace pelmora
