// Saving and restoring the player through GameManager: the moments of saving, the older file, damaged
// files and pack lists of other lengths; the upgrade record; and the files against the .NET serializer.
#include "content/GameTestScene.h"
#include "flow/GameManager.h"
#include "flow/MonoPeer.h"
#include "flow/SaveSystem.h"
#include "platform/core/LogCapture.h"
#include "platform/storage/PersistentFiles.h"
#include "progression/IncrementalManager.h"
#include "progression/PackAvailabilityController.h"
#include "progression/ProgressionManager.h"
#include "ui/UIManager.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include <sys/stat.h>

#include <unistd.h>

namespace pelmora {
namespace {

namespace fs = std::filesystem;

// Drives saving and loading through a whole game session and checks what ends up on disk and in
// the game. Typically a test puts files and settings in place, calls StartToMenu, which loads
// them, and then checks the GameManager, the packs, or the files after a focus loss, pause or
// Quit. WritePlayer and ReadPlayer go straight to one file, without the migration that
// SaveSystem::LoadPlayer may carry out. Files must be written before StartToMenu, and Pack works
// only after it, once ProgressionManager::Instance is set.
void WritePlayer(const fs::path& file, const PlayerData& data) {
    std::vector<uint8_t> bytes;
    EncodePlayerData(data, bytes);
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// Gives nothing both for a file that is missing and for one that does not decode, so callers
// cannot tell the two apart.
std::optional<PlayerData> ReadPlayer(const fs::path& file) {
    auto bytes = PersistentFiles::ReadAllBytes(file);
    if (!bytes) return std::nullopt;
    auto result = DecodePlayerData(*bytes);
    if (!result) return std::nullopt;
    return result.value();
}

// The index is the authored position, which is also the position in the saved list: 0 is Witch and
// 1 is Singer.
ProgressObject& Pack(int authoredIndex) {
    return *ProgressionManager::Instance->ReturnToOriginalOrder().progressObjects[authoredIndex];
}

class SaveSystemFlow : public ::testing::Test {
  protected:
    // Drops the first character of the name, its leading separator: with it, the path operator
    // would take the name as absolute and leave the folder out. An empty name would make substr
    // throw.
    fs::path File(const std::string& name) { return scene.folder.path() / name.substr(1); }
    GameTestScene scene;
};

TEST_F(SaveSystemFlow, AFirstStartHasNoFilesAndANewPlayer) {
    scene.StartToMenu();
    EXPECT_EQ(GameManager::Instance->coins, 0);
    EXPECT_EQ(GameManager::Instance->level, 1);
    EXPECT_FALSE(fs::exists(File(SaveSystem::playerFileName)));
    EXPECT_FALSE(SaveSystem::LoadIncrementalPlayerData());
}

TEST_F(SaveSystemFlow, FocusLossPauseAndQuitEachSaveThePlayer) {
    scene.StartToMenu();
    GameManager& game = *GameManager::Instance;
    game.coins = 11;
    scene.engine.SendApplicationFocus(true);
    EXPECT_FALSE(fs::exists(File(SaveSystem::playerFileName)));  // gaining focus saves nothing
    scene.engine.SendApplicationFocus(false);
    EXPECT_EQ(ReadPlayer(File(SaveSystem::playerFileName))->coins, 11);
    // A new amount before each event, so a file left by the one before cannot pass for a new save.
    game.coins = 22;
    scene.engine.SendApplicationPause(true);
    EXPECT_EQ(ReadPlayer(File(SaveSystem::playerFileName))->coins, 22);
    game.coins = 33;
    game.level = 4;
    Pack(2).persistentData.currentProgression = 3;
    scene.engine.Quit();
    const auto saved = ReadPlayer(File(SaveSystem::playerFileName));
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->coins, 33);
    EXPECT_EQ(saved->currentLevel, 4);
    // All 6 packs are saved, not just the one with progress; ASSERT stops before the index below
    // could run past a shorter list.
    ASSERT_EQ(saved->progressionPersistentData.size(), 6u);
    EXPECT_EQ(saved->progressionPersistentData[2].currentProgression, 3);
}

TEST_F(SaveSystemFlow, TheSavedPlayerAndPackProgressAreRestoredAtStart) {
    WritePlayer(File(SaveSystem::playerFileName), {250, 9, {{1, 0}, {4, 0}, {2, 0}, {0, 0}, {0, 0}, {0, 0}}});
    KeyValueStore::SetInt("Singer", 1);  // the Singer pack was claimed
    scene.StartToMenu();
    EXPECT_EQ(GameManager::Instance->coins, 250);
    EXPECT_EQ(GameManager::Instance->level, 9);
    EXPECT_EQ(Pack(0).persistentData.currentProgression, 1);
    EXPECT_FALSE(Pack(0).unlocked);
    EXPECT_TRUE(Pack(1).unlocked);                          // 4 of 4 steps
    EXPECT_EQ(Pack(1).persistentData.packageAvailable, 1);  // rewritten from the availability store
    EXPECT_EQ(Pack(2).persistentData.packageAvailable, 0);
}

TEST_F(SaveSystemFlow, ClaimedPacksSurviveADamagedSettingsDatabase) {
    WritePlayer(File(SaveSystem::playerFileName), {60, 8, {{3, 1}, {4, 1}, {2, 0}, {0, 0}, {0, 0}, {0, 0}}});
    KeyValueStore::Close();
    scene.folder.Write("prefs.sqlite", std::string(4096, 'x'));
    LogCapture logs;
    KeyValueStore::Open(scene.folder / "prefs.sqlite");  // set aside and replaced by an empty store
    ASSERT_TRUE(logs.Contains(LogLevel::Error, "damaged"));
    scene.StartToMenu();
    PackAvailabilityController& availability = *PackAvailabilityController::Instance;
    EXPECT_TRUE(availability.GetPackAvaliability(GirlType::Witch));
    EXPECT_TRUE(availability.GetPackAvaliability(GirlType::Singer));
    EXPECT_FALSE(availability.GetPackAvaliability(GirlType::Bride));
    EXPECT_EQ(availability.GetUnlockedGirls().size(), 4u);
    scene.engine.Quit();
    const auto saved = ReadPlayer(File(SaveSystem::playerFileName));
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->progressionPersistentData[0].packageAvailable, 1);
    EXPECT_EQ(saved->progressionPersistentData[1].packageAvailable, 1);
    EXPECT_EQ(saved->progressionPersistentData[2].packageAvailable, 0);
    KeyValueStore::Open(scene.folder / "prefs.sqlite");  // and the store itself holds them again
    EXPECT_EQ(KeyValueStore::GetInt("Witch", 0), 1);
    EXPECT_EQ(KeyValueStore::GetInt("Singer", 0), 1);
}

TEST_F(SaveSystemFlow, TheStoreDecidesAClaimItHoldsAValueFor) {
    WritePlayer(File(SaveSystem::playerFileName), {60, 8, {{3, 1}}});
    KeyValueStore::SetInt("Witch", 0);
    scene.StartToMenu();
    EXPECT_FALSE(PackAvailabilityController::Instance->GetPackAvaliability(GirlType::Witch));
    EXPECT_EQ(Pack(0).persistentData.packageAvailable, 0);
}

TEST_F(SaveSystemFlow, TheOlderFileIsMigratedAndWinsOverTheNewerOne) {
    WritePlayer(File(SaveSystem::oldPlayerFileName), {77, 12, {{2, 0}}});
    WritePlayer(File(SaveSystem::playerFileName), {5, 3, {}});
    KeyValueStore::SetInt("VibrationOn", 0);
    KeyValueStore::SetInt("GirlType", 3);
    KeyValueStore::Save();
    scene.StartToMenu();
    EXPECT_EQ(GameManager::Instance->coins, 77);
    EXPECT_EQ(GameManager::Instance->level, 1);
    EXPECT_EQ(Pack(0).persistentData.currentProgression, 2);
    EXPECT_FALSE(fs::exists(File(SaveSystem::oldPlayerFileName)));
    // Written through at once: a game killed before its next save keeps the migrated progress.
    const std::optional<PlayerData> current = SaveSystem::LoadPlayer();
    ASSERT_TRUE(current);
    EXPECT_EQ(current->coins, 77);
    EXPECT_EQ(current->currentLevel, 1);
    EXPECT_EQ(KeyValueStore::GetInt("GirlType", -1), -1);
    EXPECT_EQ(KeyValueStore::GetInt("VibrationOn", -1), 1);  // written again at the first update
}

// save2.dat as a folder: renaming the written record over it fails, as on a full or read-only disk.
class FailedMigration : public SaveSystemFlow {
  protected:
    void SetUp() override {
        WritePlayer(File(SaveSystem::oldPlayerFileName), {77, 12, {{2, 0}}});
        fs::create_directories(File(SaveSystem::playerFileName) / "blocker");
        KeyValueStore::SetInt("GirlType", 3);
        KeyValueStore::Save();
    }
};

TEST_F(FailedMigration, KeepsTheOlderFileAndTheSettingsAndTheNextStartTriesAgain) {
    LogCapture logs;
    scene.StartToMenu();
    EXPECT_TRUE(logs.Contains(LogLevel::Error, SaveSystem::oldPlayerFileName));
    EXPECT_EQ(GameManager::Instance->coins, 77);  // this session still plays the older progress
    EXPECT_EQ(GameManager::Instance->level, 1);
    EXPECT_TRUE(fs::exists(File(SaveSystem::oldPlayerFileName)));
    EXPECT_EQ(KeyValueStore::GetInt("GirlType", -1), 3);
    EXPECT_EQ(SaveSystem::LoadPlayer()->coins, 77);  // a start that fails again changes nothing
    EXPECT_EQ(KeyValueStore::GetInt("GirlType", -1), 3);
    fs::remove_all(File(SaveSystem::playerFileName));
    EXPECT_EQ(SaveSystem::LoadPlayer()->coins, 77);  // the disk is writable again: migrated now
    EXPECT_FALSE(fs::exists(File(SaveSystem::oldPlayerFileName)));
    EXPECT_EQ(ReadPlayer(File(SaveSystem::playerFileName))->coins, 77);
    EXPECT_FALSE(KeyValueStore::HasKey("GirlType"));
}

TEST_F(FailedMigration, ALaterSaveThatSucceedsKeepsTheSessionsProgress) {
    LogCapture logs;
    scene.StartToMenu();
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "Couldn't migrate the older player file"));
    fs::remove_all(File(SaveSystem::playerFileName));
    GameManager::Instance->coins = 150;
    GameManager::Instance->level = 3;
    scene.engine.Quit();
    EXPECT_FALSE(fs::exists(File(SaveSystem::oldPlayerFileName)));  // its progress is in the new file
    const std::optional<PlayerData> next = SaveSystem::LoadPlayer();
    ASSERT_TRUE(next);
    EXPECT_EQ(next->coins, 150);
    EXPECT_EQ(next->currentLevel, 3);
    EXPECT_EQ(KeyValueStore::GetInt("GirlType", -1), 3);
}

TEST_F(SaveSystemFlow, AShorterPackListLeavesTheOtherPacksAlone) {
    WritePlayer(File(SaveSystem::playerFileName), {1, 2, {{2, 0}}});
    scene.StartToMenu();
    EXPECT_EQ(Pack(0).persistentData.currentProgression, 2);
    // The single record went to pack 0 by position; packs 1 to 5 have none and keep their starting
    // 0.
    for (int i = 1; i < 6; ++i) EXPECT_EQ(Pack(i).persistentData.currentProgression, 0);
}

// Nine records meet 6 packs: the first 6 are applied by position, the last 3 are dropped with a
// warning, and level 2 shows that the surplus does not void the record.
TEST_F(SaveSystemFlow, ALongerPackListRestoresThePacksItCanAndIgnoresTheRest) {
    PlayerData data{1, 2, {}};
    for (int i = 0; i < 9; ++i) data.progressionPersistentData.push_back({1, 0});
    WritePlayer(File(SaveSystem::playerFileName), data);
    LogCapture logs;
    scene.StartToMenu();
    EXPECT_TRUE(logs.Contains(LogLevel::Warning, "extra records are ignored"));
    for (int i = 0; i < 6; ++i) EXPECT_EQ(Pack(i).persistentData.currentProgression, 1);
    EXPECT_EQ(GameManager::Instance->level, 2);
}

TEST_F(SaveSystemFlow, ADamagedFileIsKeptAsideAndTheGameStartsAsNew) {
    WritePlayer(File(SaveSystem::playerFileName), {999, 30, {{1, 0}}});
    auto bytes = *PersistentFiles::ReadAllBytes(File(SaveSystem::playerFileName));
    bytes.resize(bytes.size() / 2);
    std::ofstream(File(SaveSystem::playerFileName), std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    LogCapture logs;
    scene.StartToMenu();
    EXPECT_TRUE(logs.Contains(LogLevel::Warning, "treated as missing"));
    EXPECT_EQ(GameManager::Instance->level, 1);
    EXPECT_EQ(GameManager::Instance->coins, 0);
    const fs::path aside = File(SaveSystem::playerFileName + ".corrupt");
    ASSERT_TRUE(fs::exists(aside));
    EXPECT_EQ(*PersistentFiles::ReadAllBytes(aside), bytes);
    scene.engine.Quit();  // the next save writes a fresh file and leaves the kept one alone
    EXPECT_EQ(*PersistentFiles::ReadAllBytes(aside), bytes);
    EXPECT_TRUE(ReadPlayer(File(SaveSystem::playerFileName)));
}

// A file that is there but cannot be read (its permissions, a failing disk) may hold good progress:
// it is never replaced, the session plays from the defaults without saving that record, and says so.
TEST(SaveSystemUnreadable, AFileThatCannotBeReadIsKeptAsItIsAndNotSavedOver) {
    for (const std::string& name : {SaveSystem::playerFileName, SaveSystem::incrementalFileName}) {
        SCOPED_TRACE(name);
        GameTestScene scene;
        const fs::path file = scene.folder / name.substr(1);
        WritePlayer(scene.folder / "save2.dat", {4142, 12, {{1, 0}}});
        SaveSystem::SaveIncrementalData({3, 4});
        const std::vector<uint8_t> held = *PersistentFiles::ReadAllBytes(file);
        PersistentFiles::SetReadFailureHookForTests([file](const fs::path& read) { return read != file; });
        LogCapture logs;
        scene.StartToMenu();
        PersistentFiles::SetReadFailureHookForTests({});
        EXPECT_TRUE(logs.Contains(LogLevel::Error, file.string() + " cannot be read (Permission denied)"));
        EXPECT_TRUE(logs.Contains(LogLevel::Error, "is kept as it is"));
        GameManager::Instance->coins = 7;
        IncrementalManager::Instance->IncreaseStartYear(true);
        scene.engine.Quit();
        EXPECT_EQ(*PersistentFiles::ReadAllBytes(file), held);
        EXPECT_TRUE(SaveSystem::LastSaveFailed());
        EXPECT_FALSE(fs::exists(fs::path(file) += ".corrupt"));
    }
}

// A killed game keeps what the last save wrote: a purchase writes the coins it cost with the upgrade.
TEST_F(SaveSystemFlow, AnUpgradeBoughtForCoinsIsSavedWithTheCoinsItCost) {
    scene.StartToMenu();
    IncrementalManager& upgrades = *IncrementalManager::Instance;
    GameManager::Instance->coins = upgrades.GetYearStartPrice() + 5;
    UIManager::Instance->IncrementalYearButtonPurchaseClicked();
    ASSERT_EQ(upgrades.GetYearLevel(), 1);
    EXPECT_EQ(SaveSystem::LoadIncrementalPlayerData()->yearStartLevel, 1);
    EXPECT_EQ(SaveSystem::LoadPlayer()->coins, 5);
}

// A FIFO would block the start, a folder or a dangling link would hide the next save: each is set aside
// by name, said so, and the game starts as new and saves normally.
TEST(SaveSystemSpecialFiles, SomethingOtherThanAFileInPlaceOfTheSaveIsKeptAsideAndSaidSo) {
    const std::pair<std::function<void(const fs::path&)>, const char*> cases[] = {
        {[](const fs::path& file) { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); }, "a FIFO"},
        {[](const fs::path& file) { fs::create_directory(file); }, "a folder"},
        {[](const fs::path& file) { fs::create_symlink(file.parent_path() / "gone", file); },
         "a dangling symbolic link"}};
    for (const auto& [make, kind] : cases) {
        GameTestScene scene;
        const fs::path file = scene.folder.path() / SaveSystem::playerFileName.substr(1);
        make(file);
        LogCapture logs;
        scene.StartToMenu();
        EXPECT_TRUE(logs.Contains(LogLevel::Warning, kind)) << kind;
        EXPECT_TRUE(fs::exists(fs::symlink_status(file.string() + ".corrupt"))) << kind;
        scene.engine.Quit();
        EXPECT_TRUE(ReadPlayer(file)) << kind;
    }
}

TEST_F(SaveSystemFlow, TemporariesOfSavesKilledMidWriteAreRemovedAtStartAndNothingElse) {
    // A process id above any the system hands out: that writer is surely gone.
    const std::string gone = "2147483646";
    const std::string alive = std::to_string(::getpid());
    // The pattern is a dot, the save file's name, .tmp-, the writer's process id, a dash and a
    // number. A file goes only if its whole name fits and that process is gone; each name in
    // `kept` breaks at least one of these conditions or lies outside the folder.
    const std::vector<std::string> stale = {".save2.dat.tmp-" + gone + "-1",
                                            ".incremental.dat.tmp-" + gone + "-7"};
    const std::vector<std::string> kept = {".save2.dat.tmp-" + alive + "-1",  // a live writer's
                                           "save2.dat.tmp-" + gone + "-1",    // not the game's pattern
                                           ".save2.dat.tmp-" + gone,
                                           ".save2.dat.tmp-x-1",
                                           ".save2.dat.tmp-" + gone + "-1.corrupt",
                                           "notes.txt",
                                           "sub/.save2.dat.tmp-" + gone + "-1"};  // not in the data folder
    for (const auto& name : stale) scene.folder.Write(name, "half a rec");
    for (const auto& name : kept) scene.folder.Write(name, "keep");
    // Its name fits the pattern and its writer is gone, so being a folder is all that keeps it
    // from removal.
    fs::create_directory(scene.folder / (".save.dat.tmp-" + gone + "-2"));  // not a file
    scene.StartToMenu();
    for (const auto& name : stale) EXPECT_FALSE(fs::exists(scene.folder / name)) << name;
    for (const auto& name : kept) EXPECT_TRUE(fs::exists(scene.folder / name)) << name;
    EXPECT_TRUE(fs::is_directory(scene.folder / (".save.dat.tmp-" + gone + "-2")));
}

TEST_F(SaveSystemFlow, TheUpgradeRecordRoundTripsAndADamagedOneIsMissing) {
    SaveSystem::SaveIncrementalData({3, 5});
    // Compared as an optional: an empty result counts as unequal, so no separate check for
    // presence is needed.
    EXPECT_EQ(SaveSystem::LoadIncrementalPlayerData(), (IncrementalPlayerData{3, 5}));
    std::ofstream(File(SaveSystem::incrementalFileName), std::ios::binary | std::ios::trunc)
        << "not a record";
    LogCapture logs;
    EXPECT_FALSE(SaveSystem::LoadIncrementalPlayerData());
    EXPECT_TRUE(fs::exists(File(SaveSystem::incrementalFileName + ".corrupt")));
}

TEST_F(SaveSystemFlow, APlayerFileWrittenByTheDotNetSerializerIsRestoredAndTheSavedOneReadsBack) {
    // Has to stand in the test body: the skip inside returns from the function it is expanded in.
    PELMORA_REQUIRE_MONO();
    int status = -1;
    const std::string file = File(SaveSystem::playerFileName).string();
    // Coins 120, level 7, then the pairs (2, 0) and (1, 0) for the first two packs.
    MonoPeer::Run("write-player '" + file + "' 120 7 2 0 1 0", status);
    ASSERT_EQ(status, 0);
    scene.StartToMenu();
    EXPECT_EQ(GameManager::Instance->coins, 120);
    EXPECT_EQ(GameManager::Instance->level, 7);
    EXPECT_EQ(Pack(0).persistentData.currentProgression, 2);
    GameManager::Instance->coins = 135;
    scene.engine.Quit();
    // The peer prints coins, level, count and pairs: 135, 7, 6, then the two loaded pairs and four
    // of zeros, since the save covers all 6 packs although the file had 2.
    EXPECT_EQ(MonoPeer::Run("read-player '" + file + "'", status),
              "PlayerData 135 7 6 2 0 1 0 0 0 0 0 0 0 0 0");
    EXPECT_EQ(status, 0);
}

TEST_F(SaveSystemFlow, TheUpgradeFileMatchesTheDotNetSerializerBothWays) {
    PELMORA_REQUIRE_MONO();
    int status = -1;
    const std::string file = File(SaveSystem::incrementalFileName).string();
    MonoPeer::Run("write-upgrade '" + file + "' 4 6", status);
    ASSERT_EQ(status, 0);
    EXPECT_EQ(SaveSystem::LoadIncrementalPlayerData(), (IncrementalPlayerData{4, 6}));
    // Overwrites the peer's own file, so the values 8 and 1 read back below can come only from
    // this save.
    SaveSystem::SaveIncrementalData({8, 1});
    EXPECT_EQ(MonoPeer::Run("read-upgrade '" + file + "'", status), "IncrementalPlayerData 8 1");
}

}  // namespace
}  // namespace pelmora
