// Remote settings from the local file: the keys and their defaults, typed values, and bad input.
#include "content/GameTestScene.h"
#include "platform/core/LogCapture.h"
#include "progression/ProgressUnlockValues.h"
#include "progression/ProgressionManager.h"
#include "services/LocalRemoteSettings.h"
#include "services/RemoteConfigManager.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace pelmora {
namespace {

// Drives the remote settings at two depths. Some tests start a whole game scene, hand it the
// values and read them back through RemoteConfigManager or the progression packs. The others fill
// a LocalRemoteSettings directly, so the key and the fallback of each read stand in the test
// itself. Where log lines matter, the LogCapture is created before the calls whose messages are
// checked. Together the tests hold the settings to one rule: a value that cannot be used is logged
// and the default stays in force.
TEST(RemoteConfig, WithoutValuesEveryGetterGivesItsDefault) {
    GameTestScene scene;
    scene.Start();
    const RemoteConfigManager& r = *RemoteConfigManager::Instance;
    EXPECT_FALSE(r.GetLevels());
    EXPECT_EQ(r.GetInterstitialFrequency(), 60.0f);
    EXPECT_EQ(r.GetInterstitilShowStartLevel(), 2);
    EXPECT_EQ(r.GetReviewShowLevel(), 2);
    EXPECT_EQ(r.GetYearDecreasePerSecond(), 437);
    EXPECT_EQ(r.GetGateChangePeriod(), 4);
    EXPECT_FALSE(r.GetPackageProgressionValues());
    EXPECT_EQ(r.GetRecentlyUnlockedPackChangeLevel(), 4);
    EXPECT_FALSE(r.GetIncrementalPrices());
    EXPECT_EQ(r.GetUnclaimedProgressionAskPeriod(), 3);
    EXPECT_FALSE(r.GetTransformationValues());
    EXPECT_FALSE(r.GetTransformationOrder());
    EXPECT_FALSE(r.GetShowMultiplierMiniGame());
    EXPECT_EQ(r.GetInterstitialPosition(), 0);
    EXPECT_EQ(r.GetGameEndMoveSpeed(), 7.0f);
    EXPECT_TRUE(r.GetLowerEndDeviceGraphicDowngrade());
    EXPECT_EQ(r.GetRepeatingLevelStart(), 4);
}

TEST(RemoteConfig, FileValuesReplaceTheDefaultsByKey) {
    GameTestScene scene;
    // The 9 is an integer in the JSON although the setting is a float, so whole numbers must be
    // accepted there too. The level list is a string that happens to contain JSON, not a nested
    // object, and it has to come back character for character.
    scene.Start({{"InterstitialFrequency", 30.5},
                 {"ReviewLevel", 5},
                 {"ShowMultiplierMiniGame", true},
                 {"GameEndMoveSpeed", 9},
                 {"Levels_1_3", "{\"LevelBuilddataList\": []}"},
                 {"YearDecreasePerSecond_1_3", 100}});
    const RemoteConfigManager& r = *RemoteConfigManager::Instance;
    EXPECT_EQ(r.GetInterstitialFrequency(), 30.5f);
    EXPECT_EQ(r.GetReviewShowLevel(), 5);
    EXPECT_TRUE(r.GetShowMultiplierMiniGame());
    EXPECT_EQ(r.GetGameEndMoveSpeed(), 9.0f);
    EXPECT_EQ(r.GetLevels(), std::optional<std::string>("{\"LevelBuilddataList\": []}"));
    EXPECT_EQ(r.GetYearDecreasePerSecond(), 100);
}

TEST(RemoteConfig, AValueOfTheWrongTypeIsLoggedAndFallsBackToItsDefault) {
    LocalRemoteSettings settings;
    // Each entry misses its type in another way: text for an int, a fraction for an int, a number
    // for a bool, text for a float, an object for a string, and a whole number above 2147483647
    // for an int.
    settings.SetValues({{"ReviewLevel", "3"},
                        {"GateChangePeriod", 2.5},
                        {"ShowMultiplierMiniGame", 1},
                        {"GameEndMoveSpeed", "fast"},
                        {"Levels_1_3", {{"LevelBuilddataList", nullptr}}},
                        {"RepeatingLevelsStart", 10000000000LL}});
    // Capturing starts after SetValues, so the count below covers the getters alone.
    LogCapture logs;
    EXPECT_EQ(settings.GetInt("ReviewLevel", 2), 2);
    EXPECT_EQ(settings.GetInt("GateChangePeriod", 4), 4);
    EXPECT_FALSE(settings.GetBool("ShowMultiplierMiniGame", false));
    EXPECT_EQ(settings.GetFloat("GameEndMoveSpeed", 7.0f), 7.0f);
    EXPECT_FALSE(settings.GetString("Levels_1_3", std::nullopt));
    EXPECT_EQ(settings.GetInt("RepeatingLevelsStart", 4), 4);
    // Six reads of six bad values give one warning each; a getter that warned twice or stayed
    // silent would change the sum.
    EXPECT_EQ(logs.CountAtLeast(LogLevel::Warning), 6);
    EXPECT_TRUE(logs.Contains(LogLevel::Warning, "\"ReviewLevel\""));
}

// One input with the single result that both readers, the setting and the record field, must agree
// on.
struct WholeNumberCase {
    nlohmann::json value;
    std::optional<int> read;  // empty: refused, the default applies
};

class RemoteConfigWholeNumbers : public ::testing::TestWithParam<WholeNumberCase> {};

// An integer setting and an integer field of a JSON record take the same values.
TEST_P(RemoteConfigWholeNumbers, IntegerSettingsAndRecordFieldsAcceptTheSameWholeNumbers) {
    const WholeNumberCase& c = GetParam();
    LocalRemoteSettings settings;
    settings.SetValues({{"ReviewLevel", c.value}});
    LogCapture logs;
    // The default -7 is not the expected result of any case, so a fallback cannot pass for a
    // successful read: 3.0 must give 3, while 3.5 must give -7.
    EXPECT_EQ(settings.GetInt("ReviewLevel", -7), c.read.value_or(-7));
    // The warning must appear exactly when the value is refused, so 3.0 is read without one.
    EXPECT_EQ(logs.Contains(LogLevel::Warning, "\"ReviewLevel\""), !c.read);
    // A refused field makes the whole record come back empty, which is mapped to an empty optional
    // to compare with the same expectation.
    const auto record = JsonRecords::FromJson<ProgressUnlockWrapper>({{"value", c.value}}, "test");
    EXPECT_EQ(record ? std::optional<int>(record->value) : std::nullopt, c.read);
}

// The limits are tried from both sides: 2147483647.0 still fits an int and 2147483648.0 is one too
// many. The lowest int is written as -2147483647 - 1 because 2147483648 is no int literal.
INSTANTIATE_TEST_SUITE_P(
    Values, RemoteConfigWholeNumbers,
    ::testing::Values(WholeNumberCase{3, 3}, WholeNumberCase{3.0, 3}, WholeNumberCase{-2.0, -2},
                      WholeNumberCase{2147483647.0, 2147483647},
                      WholeNumberCase{-2147483648.0, -2147483647 - 1}, WholeNumberCase{3.5, std::nullopt},
                      WholeNumberCase{-0.25, std::nullopt}, WholeNumberCase{2147483648.0, std::nullopt},
                      WholeNumberCase{1e300, std::nullopt}, WholeNumberCase{true, std::nullopt},
                      WholeNumberCase{"3", std::nullopt}));

struct RangeCase {
    const char* key;
    nlohmann::json value;
    double (*read)(const RemoteConfigManager&);
    double expected;  // the default when the value is refused
};

class RemoteConfigRanges : public ::testing::TestWithParam<RangeCase> {};

// A value outside its range (or beyond the float range) is refused like a wrong type: one line, the default.
TEST_P(RemoteConfigRanges, AValueOutsideItsRangeIsLoggedOnceAndFallsBackToItsDefault) {
    const RangeCase& c = GetParam();
    GameTestScene scene;
    scene.Start({{c.key, c.value}});
    LogCapture logs;
    EXPECT_EQ(c.read(*RemoteConfigManager::Instance), c.expected) << c.key << " = " << c.value;
    EXPECT_EQ(logs.CountAtLeast(LogLevel::Warning), 1);
    EXPECT_TRUE(logs.Contains(LogLevel::Warning, std::string("\"") + c.key + "\""));
}

double MoveSpeed(const RemoteConfigManager& r) {
    return r.GetGameEndMoveSpeed();
}
double Frequency(const RemoteConfigManager& r) {
    return r.GetInterstitialFrequency();
}
double AskPeriod(const RemoteConfigManager& r) {
    return r.GetUnclaimedProgressionAskPeriod();
}
double Placement(const RemoteConfigManager& r) {
    return r.GetInterstitialPosition();
}
double Drain(const RemoteConfigManager& r) {
    return r.GetYearDecreasePerSecond();
}
double Repeat(const RemoteConfigManager& r) {
    return r.GetRepeatingLevelStart();
}

INSTANTIATE_TEST_SUITE_P(Values, RemoteConfigRanges,
                         ::testing::Values(RangeCase{"GameEndMoveSpeed", 1e300, MoveSpeed, 7.0},
                                           RangeCase{"GameEndMoveSpeed", 1e39, MoveSpeed, 7.0},
                                           RangeCase{"GameEndMoveSpeed", 0, MoveSpeed, 7.0},
                                           RangeCase{"GameEndMoveSpeed", -5, MoveSpeed, 7.0},
                                           RangeCase{"InterstitialFrequency", -1, Frequency, 60.0},
                                           RangeCase{"UnclaimedProgressionAskPeriod", -2, AskPeriod, 3.0},
                                           RangeCase{"InterstitialPosition", 2, Placement, 0.0},
                                           RangeCase{"YearDecreasePerSecond_1_3", 0, Drain, 437.0},
                                           RangeCase{"RepeatingLevelsStart", -4, Repeat, 4.0}));

TEST(RemoteConfig, AMalformedFileIsLoggedAndMeansNoValues) {
    GameTestScene scene;
    // The text breaks off after a complete pair, so the 3 must not survive the failed load: the
    // read below gives its default 2.
    const auto file = scene.folder.Write("broken.json", "{\"ReviewLevel\": 3,");
    LocalRemoteSettings settings;
    LogCapture logs;
    EXPECT_FALSE(settings.Load(file));
    EXPECT_EQ(settings.GetInt("ReviewLevel", 2), 2);
    EXPECT_GE(logs.CountAtLeast(LogLevel::Error), 1);
    // This one is valid JSON and is refused only because its top level is an array.
    const auto notObject = scene.folder.Write("array.json", "[1, 2]");
    EXPECT_FALSE(settings.Load(notObject));
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "one JSON object"));
}

// A path the system cannot even look at must not end the game: every setting takes its default.
TEST(RemoteConfig, ARemoteFileThatCannotBeLookedAtIsLoggedAndMeansNoValues) {
    GameTestScene scene;
    const std::filesystem::path loop = scene.folder / "loop.json";
    std::filesystem::create_symlink(loop, loop);
    LocalServicesOptions options;
    options.remoteConfigFile = loop;
    options.remoteConfigRequired = true;
    LogCapture logs;
    OutsideServices::InstallLocal(options);
    EXPECT_EQ(OutsideServices::RemoteSettings().GetInt("ReviewLevel", 2), 2);
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "The remote settings file " + loop.string() + " is a "));
}

// Each would otherwise be ignored without a word (or, a FIFO, block the start).
TEST(RemoteConfig, AnEmptyFileOrSomethingOtherThanAFileIsLoggedAndMeansNoValues) {
    GameTestScene scene;
    const auto empty = scene.folder.Write("empty.json", " \n");
    ASSERT_EQ(::mkfifo((scene.folder / "fifo.json").c_str(), 0600), 0);
    for (const std::filesystem::path& file :
         {empty, scene.folder / "fifo.json", scene.folder.path(), std::filesystem::path("/dev/null")}) {
        LocalRemoteSettings settings;
        LogCapture logs;
        EXPECT_FALSE(settings.Load(file)) << file;
        EXPECT_EQ(logs.CountAtLeast(LogLevel::Warning), 1) << file;
        EXPECT_TRUE(logs.Contains(file == empty ? LogLevel::Warning : LogLevel::Error, file.string()))
            << file;
    }
}

TEST(RemoteConfig, MalformedJsonTextIsLoggedAndTheBuiltInPacksApply) {
    GameTestScene scene;
    LogCapture logs;
    // Both values are proper strings as settings go, so they fail only once their text is read as
    // JSON: the first is cut off inside its list, the second has a number under "transformations".
    scene.Start({{"PackProgressionUnlockValues", "{\"progression\": [{\"name\": \"Witch\", "},
                 {"TransformationOrder", "{\"transformations\": 5}"}});
    const auto& packs = ProgressionManager::Instance->girlTypePackContainer.progressObjects;
    // The cut-off text also names a Witch but gives no maximum, so it is the 3 that points to the
    // built-in pack.
    EXPECT_EQ(packs[0]->progressName, "Witch");
    EXPECT_EQ(packs[0]->maxProgression, 3);
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "PackProgressionUnlockValues"));
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "TransformationOrder"));
}

}  // namespace
}  // namespace pelmora
