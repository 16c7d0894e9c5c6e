// The level checker: the ways a player really has through the gates, the run that never steers, and
// the shipped levels against the checker's rules.
#include "LevelChecker.h"

#include "content/LevelContent.h"
#include "levels/BuiltInLevels.h"
#include "levels/LevelLimits.h"
#include "levels/LevelRecordValidator.h"
#include "platform/core/LogCapture.h"
#include "platform/storage/PersistentFiles.h"
#include "platform/storage/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace pelmora {
namespace {

struct Checked {
    bool ok;
    std::string out, err;
};

// level0.json of the given records plus a game end at z 100 expecting `expected`.
Checked CheckOne(const std::string& records, int expected = 1, int startYear = 10) {
    TempFolder folder;
    folder.Write("level0.json", R"({"gameObjects":[)" + records +
                                    R"({"objectName":"GameEndRoad","posZ":100,"integerData":)" +
                                    std::to_string(expected) + "}]}");
    std::ostringstream out, err;
    LogCapture quiet;
    const bool ok =
        LevelChecker(LevelContent::TemplateDictionary(), startYear).CheckFolder(folder.path(), out, err);
    return {ok, out.str(), err.str()};
}

TEST(LevelChecker, SingleGatesCanBeSteeredRoundAndPairsGiveTheSideOfTheGirlsCentre) {
    // From 10: a pair of +5 / +1, a halving single in the middle, a tripling swaying gate.
    const Checked c = CheckOne(R"(
        {"objectName":"DualMathGate","posZ":10,"leftGateAmount":5,"rightGateAmount":1},
        {"objectName":"MathGate","posZ":20,"leftGateOperation":3,"leftGateAmount":2},
        {"objectName":"MovingMathGate","posZ":30,"posX":0.5,"leftGateOperation":2,"leftGateAmount":3},)");
    ASSERT_TRUE(c.ok) << c.err;
    EXPECT_NE(c.out.find("best 45 (left skip take)"), std::string::npos) << c.out;
    EXPECT_NE(c.out.find("worst 5 (right take skip)"), std::string::npos) << c.out;
    // On the centre line she takes the right gate of the pair and meets both singles: 11, 5, 15.
    EXPECT_NE(c.out.find("unsteered 15"), std::string::npos) << c.out;
}

TEST(LevelChecker, PrintsTheDollarsOfARunWithEveryManHitAndWithNone) {
    // One road's men pay in a run: the other road's copies are never met.
    const Checked c =
        CheckOne(R"({"objectName":"DualMathGate","posZ":5,"leftGateAmount":5,"rightGateAmount":1},
        {"objectName":"KissableDude","posX":-1,"posZ":10},
        {"objectName":"KissableDude 1","posX":1,"posZ":10},{"objectName":"KissableDude","posZ":30},)");
    ASSERT_TRUE(c.ok) << c.err;
    EXPECT_NE(c.out.find("3 men"), std::string::npos) << c.out;
    EXPECT_NE(c.out.find("dollars 15 with all men hit, 0 with none (5 a man)"), std::string::npos) << c.out;
}

TEST(LevelChecker, RefusesLevelsThatBreakTheGameOrItsDesignRules) {
    struct Case {
        const char* records;
        int expected;
        const char* error;
    };
    const Case cases[] = {
        {R"({"objectName":"MathGate","posZ":5,"leftGateOperation":99,"leftGateAmount":1},)", 1,
         "gameObjects[0] \"MathGate\": operation 99 is not 0..3"},
        {R"({"objectName":"Lamp","posZ":5},)", 1, "gameObjects[0] \"Lamp\": no template of that name"},
        // The game places these; the levels keep to the road's design all the same.
        {R"({"objectName":"KissableDude","posX":3,"posZ":5},)", 1, "stands off the road"},
        {R"({"objectName":"KissableDude","posZ":5,"scaleY":-1},)", 1, "scale must be above 0"},
        {R"({"objectName":"MathGate","posZ":5,"leftGateOperation":3,"leftGateAmount":0},)", 1,
         "a multiplying or dividing gate of 0 wipes the year"},
        {R"({"objectName":"DualMathGate","posZ":5,"leftGateAmount":8,"rightGateAmount":-1},)", 1,
         "amount -1 is not 0..100000"},
        {R"({"objectName":"KissableDude","posX":1,"posZ":5},{"objectName":"KissableDude","posX":1.02,"posZ":5},)",
         1, "two men stand 0.02 apart"},
        {R"({"objectName":"DualMathGate","posZ":5,"leftGateAmount":1,"rightGateAmount":8},)", 1,
         "not steering reaches the best year 18"},
        {R"({"objectName":"DualMathGate","posZ":5,"leftGateAmount":8,"rightGateAmount":1},)", 19,
         "integerData 19 must be 1..18"},
        {R"({"objectName":"DualMathGate","posZ":5,"leftGateAmount":8,"rightGateAmount":1},)", 0,
         "integerData 0 must be 1..18"},
    };
    for (const Case& c : cases) {
        const Checked checked = CheckOne(c.records, c.expected);
        EXPECT_FALSE(checked.ok) << c.records;
        EXPECT_NE(checked.err.find(c.error), std::string::npos) << checked.err;
    }
}

TEST(LevelChecker, PrintsTheGameEndZonesTheBestAndTheWorstRunReach) {
    TempFolder folder;
    // From 10: 410 at best (enough for x4 of 4 zones at 90 years a zone), 10 at worst (x1).
    folder.Write("level0.json", R"({"gameObjects":[
        {"objectName":"DualMathGate","posZ":5,"leftGateAmount":400,"rightGateAmount":0},
        {"objectName":"GameEndRoad","posZ":100,"integerData":50,"gameEndMultiplierCount":4}]})");
    std::ostringstream out, err;
    LogCapture quiet;
    ASSERT_TRUE(LevelChecker(LevelContent::TemplateDictionary(), 10).CheckFolder(folder.path(), out, err))
        << err.str();
    EXPECT_NE(out.str().find("game end of 4 zones: best x4, worst x1"), std::string::npos) << out.str();
}

TEST(LevelChecker, RefusesAGameEndOfLessThanOneZone) {
    TempFolder folder;
    folder.Write("level0.json", R"({"gameObjects":[
        {"objectName":"DualMathGate","posZ":5,"leftGateAmount":8,"rightGateAmount":1},
        {"objectName":"GameEndRoad","posZ":100,"integerData":5,"gameEndMultiplierCount":-2}]})");
    std::ostringstream out, err;
    LogCapture quiet;
    EXPECT_FALSE(LevelChecker(LevelContent::TemplateDictionary(), 10).CheckFolder(folder.path(), out, err));
    EXPECT_NE(err.str().find("gameEndMultiplierCount -2 must be 1 or more"), std::string::npos) << err.str();
}

TEST(LevelChecker, RefusesALevelPastTheCountsTheGameBuilds) {
    std::string men;
    for (int i = 0; i <= LevelLimits::kMaxMen; ++i)
        men += R"({"objectName":"KissableDude","posZ":)" + std::to_string(i) + "},";
    const Checked tooManyMen = CheckOne(men);
    EXPECT_FALSE(tooManyMen.ok);
    EXPECT_NE(tooManyMen.err.find("501 men, over the most of 500"), std::string::npos) << tooManyMen.err;

    TempFolder folder;
    folder.Write("level0.json", R"({"gameObjects":[
        {"objectName":"DualMathGate","posZ":5,"leftGateAmount":8,"rightGateAmount":1},
        {"objectName":"GameEndRoad","posZ":100,"integerData":5,"gameEndMultiplierCount":100000}]})");
    std::ostringstream out, err;
    LogCapture quiet;
    EXPECT_FALSE(LevelChecker(LevelContent::TemplateDictionary(), 10).CheckFolder(folder.path(), out, err));
    EXPECT_NE(err.str().find("gameEndMultiplierCount 100000 is over the most of 100"), std::string::npos)
        << err.str();
}

TEST(GameEndReach, TheYearsRunOutAtTheZoneTheirDistanceReachesOrTheRoadEndsFirst) {
    struct Case {
        int year, count;
        std::vector<int> obstacles;
        int zone;
    };
    const Case cases[] = {
        {0, 5, {}, 1},            // nothing left at the entry
        {60, 5, {}, 2},           // one unit: the next zone is seen half a unit before it begins
        {200, 5, {}, 3},          // 3.33 units
        {1000, 5, {}, 5},         // the road ends first
        {1000, 5, {0, 900}, 2},   // the obstacle of zone 2 takes almost everything
        {1000, 5, {1000, 0}, 1},  // met at once
    };
    for (const Case& c : cases)
        EXPECT_EQ(GameEndReach::ZoneReached(c.year, c.count, c.obstacles, 1.5f), c.zone) << c.year;
}

// The game loads exactly the built-in count: a file past it would pass every other rule and never play.
TEST(LevelChecker, TheShippedLevelsAreTheBuiltInCountAndAFilePastItIsRefused) {
    const std::filesystem::path shipped = std::filesystem::path(PELMORA_SOURCE_DATA_DIR) / "Levels";
    TempFolder folder;
    for (int n = 0; n < kBuiltInLevelCount; ++n) {
        const std::string name = "level" + std::to_string(n) + ".json";
        ASSERT_TRUE(std::filesystem::exists(shipped / name)) << name;
        std::filesystem::copy_file(shipped / name, folder.path() / name);
    }
    const std::string last = "level" + std::to_string(kBuiltInLevelCount - 1) + ".json";
    const std::string past = "level" + std::to_string(kBuiltInLevelCount) + ".json";
    EXPECT_FALSE(std::filesystem::exists(shipped / past));
    std::filesystem::copy_file(shipped / last, folder.path() / past);

    std::ostringstream out, err;
    LogCapture quiet;
    EXPECT_FALSE(LevelChecker(LevelContent::TemplateDictionary(), 5).CheckFolder(folder.path(), out, err));
    EXPECT_NE(err.str().find(past + ": past the " + std::to_string(kBuiltInLevelCount) + " built-in levels"),
              std::string::npos)
        << err.str();
}

TEST(LevelChecker, TheShippedLevelsPassAndNeverRewardNotSteering) {
    std::ostringstream out, err;
    LogCapture quiet;
    const LevelChecker checker(LevelContent::TemplateDictionary(), 5);
    EXPECT_TRUE(checker.CheckFolder(std::filesystem::path(PELMORA_SOURCE_DATA_DIR) / "Levels", out, err))
        << err.str();

    // The game's first choice is a plain gain against a plain loss, both shown in years.
    const std::filesystem::path file = std::filesystem::path(PELMORA_SOURCE_DATA_DIR) / "Levels/level0.json";
    const auto level =
        JsonRecords::Parse<LevelData>(PersistentFiles::ReadAllText(file).value_or(""), "level0");
    ASSERT_TRUE(level);
    const LevelObjectData* first = nullptr;
    for (const LevelObjectData& o : level->gameObjects) {
        if (LevelRecordValidator::IsGate(o.objectName) && (!first || o.posZ < first->posZ)) first = &o;
    }
    ASSERT_NE(first, nullptr);
    std::multiset<std::pair<Operation, OperationValuation>> gates;
    for (const MathGateData& g : {first->LeftGate(), first->RightGate()})
        gates.emplace(g.operation, g.operationValuation);
    EXPECT_EQ(gates, (std::multiset<std::pair<Operation, OperationValuation>>{
                         {Operation::Addition, OperationValuation::Years},
                         {Operation::Deduction, OperationValuation::Years}}));
}

}  // namespace
}  // namespace pelmora
