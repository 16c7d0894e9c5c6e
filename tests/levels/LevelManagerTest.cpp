// Level loading: record selection with the repeating tail, built-in and remote lists, bad level data,
// placement on both roads and the "REPEATING_LEVELS" list.
#include "LevelTestScene.h"

#include "flow/EventManager.h"
#include "platform/core/LogCapture.h"
#include "platform/storage/KeyValueStore.h"
#include "services/LocalRemoteSettings.h"
#include "services/OutsideServices.h"
#include "services/RemoteConfigManager.h"

#include "levels/LevelLimits.h"

#include <gtest/gtest.h>

#include <limits>
#include <tuple>
#include <vector>

namespace pelmora {
namespace {

// Checks which level record the manager picks, how it gathers its records from files or remote
// config, and what it builds from them. Most tests write level files first, then call MakeManager,
// which builds level 1 as the manager is created, so the files and any remote values have to be in
// place before that call. The posZ of the newest copy on the left road then tells which record was
// built. Later LoadLevel calls add their copies after the earlier ones, and LogCapture shows which
// problems were reported on the way.
constexpr double kFrame = 1.0 / 60;

// One row of the selection table: the level number counted from 1, the number of records, the
// highest level played straight through, the record where the repeating tail starts, and the
// record index expected, counted from 0.
struct SelectionCase {
    int level, count, originalMax, repeatingStart, expected;
};

// Up to originalMax the rows follow (level - 1) % count; past it they follow start + (level - max
// - 1) % (count - start). Level 56 of 30 with start 4 gives 4 + 25 % 26 = 29, the last record, and
// level 57 gives 4 + 26 % 26 = 4, the start of the tail again.
TEST(LevelSelection, PicksTheRecordForEachLevelAndLoopsTheTail) {
    const SelectionCase cases[] = {
        {1, 30, 30, 4, 0},  {30, 30, 30, 4, 29}, {31, 30, 30, 4, 4},  {32, 30, 30, 4, 5}, {56, 30, 30, 4, 29},
        {57, 30, 30, 4, 4}, {31, 30, 30, 0, 0},  {60, 30, 30, 0, 29}, {61, 30, 30, 0, 0}, {11, 10, 10, 4, 4},
        {17, 10, 10, 4, 4}, {5, 3, 30, 1, 1},  // below the max: plain modulo
        {1, 1, 1, 0, 0},    {9, 1, 1, 0, 0},
    };
    for (const SelectionCase& c : cases) {
        // The inputs are streamed into the failure message because the rows share one assertion,
        // which alone would not tell which row failed.
        EXPECT_EQ(LevelManager::SelectLevelIndex(c.level, c.count, c.originalMax, c.repeatingStart),
                  c.expected)
            << "level " << c.level << " of " << c.count << " records, max " << c.originalMax << ", start "
            << c.repeatingStart;
    }
}

// A start is usable only from 0 to count - 1, so 30 is the first value too high for 30 records.
// The tail then starts at 0: level 32 with start 45 gives 0 + (32 - 30 - 1) % 30 = 1.
TEST(LevelSelection, AStartOutsideTheListLoopsTheWholeListAndAnEmptyListHasNoRecord) {
    LogCapture logs;
    EXPECT_EQ(LevelManager::SelectLevelIndex(31, 30, 30, 30), 0);
    EXPECT_EQ(LevelManager::SelectLevelIndex(32, 30, 30, 45), 1);
    EXPECT_EQ(LevelManager::SelectLevelIndex(31, 30, 30, -2), 0);
    EXPECT_TRUE(logs.Contains(LogLevel::Warning, "RepeatingLevelsStart 30 is outside the level list of 30"));
    // With no records there is nothing to take a remainder by, so the answer is -1 and a caller
    // has to test for it before indexing.
    EXPECT_EQ(LevelManager::SelectLevelIndex(1, 0, 0, 4), -1);
    EXPECT_EQ(LevelManager::SelectLevelIndex(0, 30, 30, 4), 29);  // a level number below 1 stays inside
}

// Adds a one-object level whose posZ serves as a marker and a reader for that marker, so a test
// can tell records apart without looking inside the manager.
class LevelManagerTest : public LevelTestScene {
  protected:
    // std::to_string writes a float with six decimals, so At(1) and At(2) give texts of equal
    // length, which the rewriting test below relies on.
    static std::string At(float z) {
        return R"({"gameObjects":[{"objectName":"Plain","posZ":)" + std::to_string(z) + "}]}";
    }
    /// posZ of the newest copy on the left road: which record was built last.
    float NewestLeftZ() const { return left->GetChild(left->childCount() - 1)->localPosition().z; }
};

TEST_F(LevelManagerTest, LevelOneBuildsTheFirstBuiltInRecordAndLaterLevelsLoopTheTail) {
    for (int n = 0; n < 3; ++n) WriteLevel(n, At(static_cast<float>(n)));
    LogCapture logs;
    LevelManager& manager = MakeManager(3);
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "Couldn't get levels from remote config"));
    EXPECT_EQ(logs.CountAtLeast(LogLevel::Warning), 1);  // that line alone
    EXPECT_TRUE(logs.Contains(LogLevel::Debug, "Trying to get level0"));
    EXPECT_TRUE(logs.Contains(LogLevel::Debug, "Trying to get level2"));
    ASSERT_EQ(manager.Levels.LevelBuilddataList.size(), 3u);
    ASSERT_EQ(left->childCount(), 1);
    ASSERT_EQ(right->childCount(), 1);
    EXPECT_FLOAT_EQ(NewestLeftZ(), 0.0f);

    manager.repeatingLevelStartPoint = 1;
    manager.LoadLevel(4);  // past the three records: the tail 1..2 loops, level 4 is record 1
    EXPECT_FLOAT_EQ(NewestLeftZ(), 1.0f);
    manager.LoadLevel(5);
    EXPECT_FLOAT_EQ(NewestLeftZ(), 2.0f);
}

// Three ways to be unusable: level1 is never written, level2 is not valid JSON, and level3 parses
// but has text where posZ needs a number.
TEST_F(LevelManagerTest, UnusableBuiltInLevelsPlayTheNearestReadableOne) {
    WriteLevel(0, At(0));
    WriteLevel(2, "{\"gameObjects\": [ {\"posZ\": oops ]}");
    WriteLevel(3, R"({"gameObjects":[{"objectName":"Plain","posZ":"far"}]})");
    WriteLevel(4, At(4));
    LogCapture logs;
    LevelManager& manager = MakeManager(5);
    const auto& list = manager.Levels.LevelBuilddataList;
    ASSERT_EQ(list.size(), 5u);  // level numbers keep pointing at the same records
    // Gaps are filled from the readable record before them: record 3 lies next to record 4, yet it
    // takes the content of record 0.
    const float expected[] = {0, 0, 0, 0, 4};
    for (int i = 0; i < 5; ++i)
        EXPECT_FLOAT_EQ(list[i].gameObjects.at(0).posZ, expected[i]) << "record " << i;
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "Built-in level 1 is unusable"));
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "Levels/level2"));
    // A value of the wrong type is reported with its path inside the level, so the faulty field
    // can be found without searching the file.
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "gameObjects[0].posZ"));
}

TEST_F(LevelManagerTest, ALevelFileRewrittenBetweenLoadsBuildsWhatItHoldsNow) {
    WriteLevel(0, At(1));
    LevelManager& manager = MakeManager(1);
    EXPECT_FLOAT_EQ(NewestLeftZ(), 1.0f);
    WriteLevel(0, At(2));  // same length, written at once: neither size nor time tells the two apart
    // The newest copy must move from 1 to 2, which happens only if the file's present text is used
    // and not the one read at creation.
    manager.LoadLevel(1);
    EXPECT_FLOAT_EQ(NewestLeftZ(), 2.0f);
    WriteLevel(0, "{\"gameObjects\": oops");
    LogCapture logs;
    manager.LoadLevel(1);
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "Levels/level0"));
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "No level can be built"));
    WriteLevel(0, At(1));  // the first text again, after the broken one
    manager.LoadLevel(1);
    // The copy built before the broken text stood at 2, so finding 1 here proves that a new copy
    // was built after the failed load.
    EXPECT_FLOAT_EQ(NewestLeftZ(), 1.0f);
}

TEST_F(LevelManagerTest, WithoutAnyLevelTheSceneRunsOnEmptyAndSaysWhy) {
    LogCapture logs;
    MakeManager(3);
    // A few frames are run as well, so the missing level has to be harmless in updates and not
    // just at creation.
    for (int i = 0; i < 3; ++i) engine.Step(kFrame);
    EXPECT_EQ(left->childCount(), 0);
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "No level can be built"));
}

TEST_F(LevelManagerTest, EveryKnownRecordIsPlacedOnBothRoadsWithItsOwnGateData) {
    // The raw string needs its own json delimiter because the name "Gate (3)" contains a closing
    // bracket followed by a quote, which would end a plain raw string early.
    WriteLevel(0, R"json({"gameObjects":[
        {"objectName":"Plain","posX":1,"posY":0.5,"posZ":2,"rotY":90,"scaleX":2,"scaleY":2,"scaleZ":2},
        {"objectName":"Man"},
        {"objectName":"Gate (3)","posZ":10,"leftGateOperation":3,"leftGateValuation":1,"leftGateAmount":4,
         "rightGateOperation":2,"rightGateAmount":9},
        {"objectName":"Pair","posZ":20,"leftGateOperation":2,"leftGateAmount":2,
         "rightGateOperation":1,"rightGateValuation":2,"rightGateAmount":15},
        {"objectName":"Swing","posZ":30,"leftGateAmount":5}]})json");
    LogCapture logs;
    MakeManager(1);
    // Five records less "Man" leave four, so the children are Plain, Gate, Pair and Swing at 0 to
    // 3. "Gate (3)" still finds the template listed as "Gate".
    ASSERT_EQ(left->childCount(), 4);  // the record without a template is skipped
    ASSERT_EQ(right->childCount(), 4);
    EXPECT_TRUE(logs.Contains(LogLevel::Debug, "Levels/level0 gameObjects[1] \"Man\": no template"));
    EXPECT_EQ(logs.CountAtLeast(LogLevel::Warning), 1);  // only "Couldn't get levels from remote config"

    const Transform& plain = *right->GetChild(0);
    // The right road is moved and turned, so a copy placed by world coordinates instead of
    // relative to its road would miss this point.
    const Vector3 expected = right->TransformPoint({1, 0.5f, 2});
    EXPECT_NEAR(glm::length(plain.position() - expected), 0, 1e-4f);
    // The road's turn and the record's turn are both 90 degrees about y, so the copy ends at 180;
    // leaving out either one would show.
    EXPECT_NEAR(Quat::Angle(plain.rotation(), right->rotation() * Quat::Euler(0, 90, 0)), 0, 0.01f);
    EXPECT_NEAR(plain.lossyScale().x, 2, 1e-4f);
    EXPECT_NEAR(Quat::Angle(right->GetChild(1)->rotation(), right->rotation()), 0,
                0.01f);  // aligned with its road

    auto* leftGate = left->GetChild(1)->gameObject().GetComponent<MathGateController>();
    auto* rightGate = right->GetChild(1)->gameObject().GetComponent<MathGateController>();
    ASSERT_TRUE(leftGate && rightGate);
    // The pointers are compared, not the contents: with shared data, a change made to the gate on
    // one road would also change the gate on the other.
    EXPECT_NE(leftGate->mathGateData, rightGate->mathGateData);  // fresh data for every copy
    EXPECT_EQ(leftGate->mathGateData->operation, Operation::Division);
    EXPECT_EQ(rightGate->mathGateData->operationValuation, OperationValuation::Months);
    EXPECT_EQ(rightGate->mathGateData->amount, 4);      // a single gate ignores the right fields
    EXPECT_EQ(rightGate->operationString, "\xC3\xB7");  // its look was refreshed

    for (Transform* road : {left, right}) {
        auto* pair = road->GetChild(2)->gameObject().GetComponent<DualGateWrapper>();
        ASSERT_NE(pair, nullptr);
        EXPECT_EQ(pair->leftGateData->operation, Operation::Multiplication);
        EXPECT_EQ(pair->rightGateData->operationValuation, OperationValuation::Secret);
        EXPECT_EQ(pair->rightGateData->amount, 15);
        // The wrapper and its inner gate must point to the same data object; equal values in two
        // objects would not be enough.
        EXPECT_EQ(pair->rightGateController->mathGateData, pair->rightGateData);  // set up
        EXPECT_FLOAT_EQ(road->GetChild(3)->gameObject().GetComponent<MovingGateController>()->timeIncrementer,
                        -1.0f);
    }
    EXPECT_NE(left->GetChild(2)->gameObject().GetComponent<DualGateWrapper>()->leftGateData,
              right->GetChild(2)->gameObject().GetComponent<DualGateWrapper>()->leftGateData);
}

// Only what cannot be placed safely is refused: numbers that name no operation or valuation, and a scale
// of 0. Odd but sound records (off the road, mirrored, negative amounts, x0 and ÷0) are the level's own.
TEST_F(LevelManagerTest, ARecordThatCannotBePlacedIsLoggedWithItsLevelAndIndexAndTheRestPlays) {
    WriteLevel(0, R"json({"gameObjects":[
        {"objectName":"Plain","posZ":1},
        {"objectName":"MathGate","posZ":2,"leftGateOperation":99,"leftGateAmount":5},
        {"objectName":"DualMathGate","posZ":3,"leftGateAmount":5,"rightGateValuation":7},
        {"objectName":"Plain","posX":9,"posY":-40,"posZ":-4},
        {"objectName":"MovingMathGate","posZ":5,"leftGateOperation":3},
        {"objectName":"Plain","posZ":6,"scaleY":0},
        {"objectName":"MathGate","posZ":7,"leftGateOperation":2,"leftGateAmount":0,"rightGateOperation":99},
        {"objectName":"DualMathGate","posZ":8,"leftGateOperation":1,"leftGateAmount":-4,
         "rightGateAmount":2000000000},
        {"objectName":"Plain","posZ":9,"scaleX":-1,"scaleZ":500}]})json");
    LogCapture logs;
    MakeManager(1);
    struct Bad {
        int index;
        const char* problem;
    };
    const Bad bad[] = {{1, "operation 99 is not 0..3"}, {2, "valuation 7 is not 0..2"}, {5, "scale of 0"}};
    for (const Bad& b : bad) {
        const std::string where = "Levels/level0 gameObjects[" + std::to_string(b.index) + "]";
        EXPECT_TRUE(logs.Contains(LogLevel::Error, where)) << where;
        EXPECT_TRUE(logs.Contains(LogLevel::Error, b.problem)) << b.problem;
    }
    int skipped = 0;
    for (const auto& line : logs.Lines()) skipped += line.message.ends_with("; skipped");
    EXPECT_EQ(skipped, 3);
    for (Transform* road : {left, right}) {
        ASSERT_EQ(road->childCount(), 6);
        EXPECT_NEAR(road->GetChild(1)->localPosition().x, 9.0f, 1e-4f);
        auto* divide = road->GetChild(2)->gameObject().GetComponent<MathGateController>();
        EXPECT_EQ(divide->mathGateData->operation, Operation::Division);
        EXPECT_EQ(divide->mathGateData->amount, 0);
        EXPECT_EQ(road->GetChild(3)->gameObject().GetComponent<MathGateController>()->operationString, "x");
        auto* pair = road->GetChild(4)->gameObject().GetComponent<DualGateWrapper>();
        EXPECT_EQ(pair->leftGateData->amount, -4);
        EXPECT_EQ(pair->rightGateData->amount, 2000000000);
        EXPECT_NEAR(road->GetChild(5)->lossyScale().x, -1.0f, 1e-4f);
    }
}

// Numbers no level text can hold (JSON has no NaN or infinity) but a record built in code can.
TEST_F(LevelManagerTest, ARecordWithANonFiniteNumberIsRefused) {
    WriteLevel(0, At(0));
    LevelManager& manager = MakeManager(1);
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    std::vector<LevelObjectData> records(4);
    for (LevelObjectData& record : records) record.objectName = "Plain";
    records[0].posX = nan;
    records[1].rotY = inf;
    records[2].scaleZ = -inf;
    records[3].posZ = 3;  // the one sound record
    LogCapture logs;
    EXPECT_EQ(manager.CreateLevelObjects(records), 1);
    EXPECT_EQ(logs.CountAtLeast(LogLevel::Error), 3);
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "a number that is not finite"));
    EXPECT_FLOAT_EQ(NewestLeftZ(), 3.0f);
}

// Thousands of men take seconds a frame; a level asking for more than the limits builds up to them and says
// so.
TEST_F(LevelManagerTest, ALevelPastTheRecordOrManLimitBuildsUpToItWithOneLine) {
    const auto level = [](const char* name, int count) {
        std::string records;
        for (int i = 0; i < count; ++i)
            records += std::string(i ? "," : "") + R"({"objectName":")" + name + R"(","posZ":)" +
                       std::to_string(i) + "}";
        return R"({"gameObjects":[)" + records + "]}";
    };
    const std::tuple<const char*, int, int, const char*> cases[] = {
        {"KissableDude", LevelLimits::kMaxMen + 3, LevelLimits::kMaxMen, "more than the most of 500 men"},
        {"Plain", LevelLimits::kMaxRecords + 3, LevelLimits::kMaxRecords, "over the most of 2000"}};
    for (const auto& [name, count, built, line] : cases) {
        WriteLevel(0, level(name, count));
        LogCapture logs;
        LevelManager& manager = MakeManager(1);
        EXPECT_EQ(left->childCount(), built) << name;
        EXPECT_TRUE(logs.Contains(LogLevel::Error, line)) << name;
        EXPECT_EQ(logs.CountAtLeast(LogLevel::Error), 2) << name;  // and the built-in levels' line
        engine.Destroy(manager.gameObject());
        engine.Destroy(left->gameObject());
        engine.Destroy(right->gameObject());
        engine.Step(1.0 / 60);
    }
}

TEST_F(LevelManagerTest, ALevelWithoutValidObjectsSaysSoAndPlaysTheFirstLevel) {
    WriteLevel(0, At(3));
    WriteLevel(1, R"({"gameObjects":[]})");
    WriteLevel(2, R"({"gameObjects":[{"objectName":"MathGate","leftGateOperation":9}]})");
    LevelManager& manager = MakeManager(3);
    for (int level : {2, 3}) {
        LogCapture logs;
        const int before = left->childCount();
        manager.LoadLevel(level);
        EXPECT_TRUE(logs.Contains(LogLevel::Error, "Levels/level" + std::to_string(level - 1) +
                                                       " has no valid objects; playing the first level"));
        ASSERT_EQ(left->childCount(), before + 1) << "level " << level;
        EXPECT_FLOAT_EQ(NewestLeftZ(), 3.0f);
    }
}

TEST_F(LevelManagerTest, CreationClearsWhatSitsUnderTheManager) {
    WriteLevel(0, At(0));
    LevelManager* manager = nullptr;
    Ref<GameObject> leftover;
    {
        // This outer scope holds back creation until the child has been added; without it the
        // manager would finish its clearing before the leftover existed.
        BuildScope build(engine);
        manager = &MakeManager(1);
        leftover = &engine.CreateGameObject("Authored", &manager->transform());
    }
    engine.Step(kFrame);
    EXPECT_FALSE(leftover);
    // The clearing concerns only the manager's own children. The roads are separate objects, so
    // the level's copy stays.
    EXPECT_EQ(left->childCount(), 1);
}

TEST_F(LevelManagerTest, EveryPlacedManIsNamedWithTheRunningCounterOnBothRoads) {
    // Two men around a plain object: only the men take numbers, the left copy of each first.
    WriteLevel(0, R"({"gameObjects":[{"objectName":"KissableDude"},{"objectName":"Plain"},)"
                  R"({"objectName":"KissableDude 1","posX":1}]})");
    MakeManager(1);
    ASSERT_EQ(left->childCount(), 3);
    ASSERT_EQ(right->childCount(), 3);
    // The counter is shared by both roads: man k, counted from 0, gets 2k on the left and 2k + 1
    // on the right. The second man therefore gets 2 and 3, and the plain object between them uses
    // up no number.
    const char* leftNames[] = {"0", "Plain", "2"};
    const char* rightNames[] = {"1", "Plain", "3"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(left->GetChild(i)->gameObject().name(), leftNames[i]) << "left copy " << i;
        EXPECT_EQ(right->GetChild(i)->gameObject().name(), rightNames[i]) << "right copy " << i;
    }
}

class RemoteLevelsTest : public LevelManagerTest {
  protected:
    // The services are installed before the RemoteConfigManager is created, so that it finds them
    // in place.
    RemoteLevelsTest() {
        OutsideServices::InstallLocal({});
        BuildScope build(engine);
        engine.CreateGameObject("RemoteConfigManager").AddComponent<RemoteConfigManager>();
        for (int n = 0; n < 2; ++n) WriteLevel(n, At(100.0f + n));
    }
    // A derived destructor runs before the base members are destroyed, so the services are reset
    // while the engine still exists.
    ~RemoteLevelsTest() override { OutsideServices::Reset(); }
    // Call it before MakeManager, which reads the level list during creation.
    void SetRemote(nlohmann::json values) { OutsideServices::LocalRemote()->SetValues(std::move(values)); }
};

TEST_F(RemoteLevelsTest, ARemoteListReplacesTheBuiltInLevelsAndTheirCount) {
    SetRemote({{"Levels_1_3", R"({"LevelBuilddataList":[)" + At(1) + "," + At(2) + "," + At(3) + "]}"},
               {"RepeatingLevelsStart", 2}});
    LogCapture logs;
    LevelManager& manager = MakeManager(2);
    EXPECT_TRUE(logs.Contains(LogLevel::Debug, "Fetched levels from remote config"));
    // The manager was made with a count of 2, so 3 shows that the remote list also sets the level
    // at which repeating begins.
    EXPECT_EQ(manager.originalMaxLevel, 3);
    EXPECT_EQ(manager.repeatingLevelStartPoint, 2);
    EXPECT_FLOAT_EQ(NewestLeftZ(), 1.0f);
    // Level 4 gives 2 + (4 - 3 - 1) % (3 - 2) = 2, the last remote record, whose posZ is 3.
    manager.LoadLevel(4);  // past the three remote records: the tail from record 2
    EXPECT_FLOAT_EQ(NewestLeftZ(), 3.0f);
}

TEST_F(RemoteLevelsTest, AMalformedOrEmptyRemoteListFallsBackToTheBuiltInLevels) {
    // The three lists fail at different stages: a field of the wrong type, text that is not JSON,
    // and a valid list with no levels in it.
    for (const std::string& remote :
         {std::string(R"({"LevelBuilddataList": [ {"gameObjects": 7} ]})"), std::string("{not json"),
          std::string(R"({"LevelBuilddataList": []})")}) {
        SetRemote({{"Levels_1_3", remote}});
        LogCapture logs;
        // Each pass makes new roads and points left at them, so the check below cannot read a copy
        // from the pass before.
        LevelManager& manager = MakeManager(2);
        EXPECT_TRUE(logs.Contains(LogLevel::Error, "Couldn't get levels from remote config")) << remote;
        EXPECT_EQ(manager.Levels.LevelBuilddataList.size(), 2u) << remote;
        EXPECT_FLOAT_EQ(NewestLeftZ(), 100.0f) << remote;
    }
}

class RepeatingLevelsTest : public LevelManagerTest {
  protected:
    void SetUp() override { ASSERT_TRUE(KeyValueStore::Open(data / "prefs.sqlite")); }
    void TearDown() override { KeyValueStore::Close(); }
};

TEST_F(RepeatingLevelsTest, EachLevelAdvanceDropsTheFirstEntryUntilNoCommaIsLeft) {
    WriteLevel(0, At(0));
    KeyValueStore::SetString(LevelManager::REPEATING_LEVELS, "3,5,7");
    {
        BuildScope build(engine);
        engine.CreateGameObject("EventManager").AddComponent<EventManager>();
    }
    MakeManager(1);
    engine.Step(kFrame);  // the manager subscribes at its first update
    const char* expected[] = {"5,7", "7", "7"};
    for (const char* value : expected) {
        EventManager::Instance->OnLevelAdvance.Raise();
        EXPECT_EQ(KeyValueStore::GetString(LevelManager::REPEATING_LEVELS), value);
    }
    KeyValueStore::DeleteKey(LevelManager::REPEATING_LEVELS);
    EventManager::Instance->OnLevelAdvance.Raise();
    EXPECT_FALSE(KeyValueStore::HasKey(LevelManager::REPEATING_LEVELS));
}

}  // namespace
}  // namespace pelmora
