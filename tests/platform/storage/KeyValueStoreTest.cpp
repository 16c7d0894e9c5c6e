// The settings store: values by key, durability at Save, literal keys, and recovery from bad files.
#include "platform/storage/KeyValueStore.h"

#include "platform/core/LogCapture.h"
#include "platform/storage/Paths.h"
#include "platform/storage/PersistentFiles.h"
#include "platform/storage/TempFolder.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <optional>

namespace pelmora {
namespace {

namespace fs = std::filesystem;

class KeyValueStoreTest : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(KeyValueStore::Open(file)); }
    void TearDown() override { KeyValueStore::Close(); }

    void Reopen() {
        KeyValueStore::Close();
        ASSERT_TRUE(KeyValueStore::Open(file));
    }

    // Runs SQL on the file through a connection of its own, as a second process would see it.
    void RawExec(const std::string& sql) const {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        sqlite3_close(db);
    }

    // The stored value under a key as text, or empty when the file has no such row.
    std::optional<std::string> OnDisk(const std::string& key) const {
        sqlite3* db = nullptr;
        sqlite3_stmt* stmt = nullptr;
        std::optional<std::string> value;
        sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
        if (sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &stmt, nullptr) ==
            SQLITE_OK) {
            sqlite3_bind_text(stmt, 1, key.c_str(), -1, SQLITE_TRANSIENT);
            if (sqlite3_step(stmt) == SQLITE_ROW)
                value = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        }
        sqlite3_finalize(stmt);
        sqlite3_close(db);
        return value;
    }

    TempFolder folder;
    fs::path file = folder / "prefs.sqlite";
};

TEST_F(KeyValueStoreTest, ValuesAreVisibleAtOnceAndDeletedByKeyOrAll) {
    EXPECT_EQ(KeyValueStore::GetInt("SoundOn", 1), 1);
    EXPECT_FALSE(KeyValueStore::HasKey("SoundOn"));

    KeyValueStore::SetInt("SoundOn", 0);
    KeyValueStore::SetString("GirlType", "Witch");
    KeyValueStore::SetInt("LastUnlocked", -7);
    EXPECT_EQ(KeyValueStore::GetInt("SoundOn", 1), 0);
    EXPECT_EQ(KeyValueStore::GetString("GirlType"), "Witch");
    EXPECT_TRUE(KeyValueStore::HasKey("SoundOn"));

    KeyValueStore::DeleteKey("SoundOn");
    EXPECT_FALSE(KeyValueStore::HasKey("SoundOn"));
    EXPECT_EQ(KeyValueStore::GetInt("SoundOn", 1), 1);
    EXPECT_EQ(KeyValueStore::GetInt("LastUnlocked"), -7);

    KeyValueStore::DeleteAll();
    EXPECT_FALSE(KeyValueStore::HasKey("GirlType"));
    EXPECT_FALSE(KeyValueStore::HasKey("LastUnlocked"));
}

TEST_F(KeyValueStoreTest, AValueOfTheOtherTypeReadsAsTheDefault) {
    KeyValueStore::SetString("REPEATING_LEVELS", "3,5,7");
    KeyValueStore::SetInt("VibrationOn", 1);
    EXPECT_EQ(KeyValueStore::GetInt("REPEATING_LEVELS", 42), 42);
    EXPECT_EQ(KeyValueStore::GetString("VibrationOn", "none"), "none");

    // Setting the other type replaces the value rather than keeping both.
    KeyValueStore::SetInt("REPEATING_LEVELS", 9);
    EXPECT_EQ(KeyValueStore::GetString("REPEATING_LEVELS", "gone"), "gone");
    EXPECT_EQ(KeyValueStore::GetInt("REPEATING_LEVELS"), 9);
}

TEST_F(KeyValueStoreTest, SavedValuesAndTheirTypesSurviveAReopen) {
    KeyValueStore::SetInt("Princess", 1);
    KeyValueStore::SetString("Count", "12");
    KeyValueStore::SetInt("Extreme", std::numeric_limits<int>::min());
    KeyValueStore::SetString("Empty", "");
    ASSERT_TRUE(KeyValueStore::Save());
    Reopen();

    EXPECT_EQ(KeyValueStore::GetInt("Princess"), 1);
    EXPECT_EQ(KeyValueStore::GetString("Count"), "12");
    EXPECT_EQ(KeyValueStore::GetInt("Count", -1), -1);
    EXPECT_EQ(KeyValueStore::GetInt("Extreme"), std::numeric_limits<int>::min());
    EXPECT_TRUE(KeyValueStore::HasKey("Empty"));
    EXPECT_EQ(KeyValueStore::GetString("Empty", "default"), "");
}

TEST_F(KeyValueStoreTest, ChangesReachTheFileOnlyAtSave) {
    KeyValueStore::SetInt("Warrior", 3);
    EXPECT_EQ(OnDisk("Warrior"), std::nullopt);
    ASSERT_TRUE(KeyValueStore::Save());
    EXPECT_EQ(OnDisk("Warrior"), "3");

    KeyValueStore::DeleteKey("Warrior");
    EXPECT_EQ(OnDisk("Warrior"), "3");
    ASSERT_TRUE(KeyValueStore::Save());
    EXPECT_EQ(OnDisk("Warrior"), std::nullopt);
}

// The database's change counter (header bytes 24 to 27), which every write transaction raises.
std::uint32_t ChangeCounter(const fs::path& file) {
    const auto bytes = PersistentFiles::ReadAllBytes(file);
    if (!bytes || bytes->size() < 28) return 0;
    return (std::uint32_t{(*bytes)[24]} << 24) | (std::uint32_t{(*bytes)[25]} << 16) |
           (std::uint32_t{(*bytes)[26]} << 8) | std::uint32_t{(*bytes)[27]};
}

TEST_F(KeyValueStoreTest, ValuesSetAgainUnchangedCostNoWriteAtSave) {
    KeyValueStore::SetInt("VibrationOn", 1);
    KeyValueStore::SetString("Name", "Ada");
    ASSERT_TRUE(KeyValueStore::Save());
    const std::uint32_t written = ChangeCounter(file);
    ASSERT_NE(written, 0u);

    KeyValueStore::SetInt("VibrationOn", 1);
    KeyValueStore::SetString("Name", "Ada");
    ASSERT_TRUE(KeyValueStore::Save());
    EXPECT_EQ(ChangeCounter(file), written);

    // Same number as text is a change of type, and a value changed and back before the save is written.
    KeyValueStore::SetString("VibrationOn", "1");
    KeyValueStore::SetString("Name", "Bo");
    KeyValueStore::SetString("Name", "Ada");
    ASSERT_TRUE(KeyValueStore::Save());
    EXPECT_NE(ChangeCounter(file), written);
    Reopen();
    EXPECT_EQ(KeyValueStore::GetString("VibrationOn"), "1");
    EXPECT_EQ(KeyValueStore::GetString("Name"), "Ada");
}

TEST_F(KeyValueStoreTest, DeleteAllThenNewValuesKeepsOnlyTheNewValuesAfterReopen) {
    KeyValueStore::SetInt("Old", 1);
    ASSERT_TRUE(KeyValueStore::Save());
    KeyValueStore::DeleteAll();
    KeyValueStore::SetInt("New", 2);
    ASSERT_TRUE(KeyValueStore::Save());
    Reopen();
    EXPECT_FALSE(KeyValueStore::HasKey("Old"));
    EXPECT_EQ(KeyValueStore::GetInt("New"), 2);
}

TEST_F(KeyValueStoreTest, KeysAndValuesThatLookLikeSqlAreStoredLiterally) {
    const std::vector<std::string> keys = {"x'); DROP TABLE prefs; --",
                                           "a\" OR \"1\"=\"1",
                                           "key; DELETE FROM prefs",
                                           "?1",
                                           "Bride\u00e9\u4e2d",
                                           std::string("nul\0inside", 10),
                                           ""};
    KeyValueStore::SetInt("Untouched", 5);
    for (std::size_t i = 0; i < keys.size(); ++i)
        KeyValueStore::SetString(keys[i], keys[i] + std::to_string(i));
    ASSERT_TRUE(KeyValueStore::Save());
    Reopen();

    EXPECT_EQ(KeyValueStore::GetInt("Untouched"), 5);
    EXPECT_FALSE(KeyValueStore::HasKey("nul"));
    for (std::size_t i = 0; i < keys.size(); ++i)
        EXPECT_EQ(KeyValueStore::GetString(keys[i]), keys[i] + std::to_string(i));
}

TEST_F(KeyValueStoreTest, ADamagedDatabaseIsKeptAsideAndReplacedSoTheGameStarts) {
    KeyValueStore::Close();
    const std::vector<std::pair<std::string, std::string>> damaged = {
        {"not a database", std::string(4096, 'x')},
        {"a foreign table", ""},
    };
    for (std::size_t i = 0; i < damaged.size(); ++i) {
        SCOPED_TRACE(damaged[i].first);
        PersistentFiles::Delete(file);
        if (damaged[i].second.empty()) {
            RawExec("CREATE TABLE prefs (name TEXT, other INTEGER)");
        } else {
            folder.Write("prefs.sqlite", damaged[i].second);
        }
        LogCapture logs;

        ASSERT_TRUE(KeyValueStore::Open(file));

        EXPECT_TRUE(logs.Contains(LogLevel::Error, "settings database " + file.string() + " is damaged"));
        const std::string aside = i == 0 ? "prefs.sqlite.corrupt" : "prefs.sqlite.2.corrupt";
        EXPECT_TRUE(PersistentFiles::Exists(folder / aside));
        KeyValueStore::SetInt("SoundOn", 1);
        Reopen();
        EXPECT_EQ(KeyValueStore::GetInt("SoundOn"), 1);
        KeyValueStore::Close();
    }
    EXPECT_EQ(PersistentFiles::ReadAllText(folder / "prefs.sqlite.corrupt"), damaged[0].second);
}

TEST_F(KeyValueStoreTest, AnUnwritableFolderKeepsTheStoreWorkingInMemory) {
    KeyValueStore::Close();
    folder.Write("blocker", "a file where the folder should be");
    LogCapture logs;

    EXPECT_FALSE(KeyValueStore::Open(folder / "blocker" / "prefs.sqlite"));

    EXPECT_TRUE(logs.Contains(LogLevel::Error, "session only"));
    EXPECT_FALSE(KeyValueStore::IsPersistent());
    KeyValueStore::SetString("GirlType", "Singer");
    EXPECT_EQ(KeyValueStore::GetString("GirlType"), "Singer");
    EXPECT_FALSE(KeyValueStore::Save());
}

TEST_F(KeyValueStoreTest, AFailedSaveKeepsTheChangesAndTheNextSaveWritesThem) {
    KeyValueStore::SetInt("Witch", 4);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    {
        LogCapture logs;
        EXPECT_FALSE(KeyValueStore::Save());
        EXPECT_TRUE(logs.Contains(LogLevel::Error, "couldn't save settings"));
    }
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    EXPECT_EQ(KeyValueStore::GetInt("Witch"), 4);
    ASSERT_TRUE(KeyValueStore::Save());
    EXPECT_EQ(OnDisk("Witch"), "4");
}

TEST(KeyValueStoreDefaultFile, OpensLazilyInThePersistentFolder) {
    TempFolder folder;
    const fs::path previous = Paths::persistentDataPath();
    Paths::SetPersistentDataPath(folder.path());
    KeyValueStore::Close();

    KeyValueStore::SetInt("VibrationOn", 0);
    ASSERT_TRUE(KeyValueStore::Save());
    EXPECT_TRUE(PersistentFiles::Exists(folder / "prefs.sqlite"));

    KeyValueStore::Close();
    Paths::SetPersistentDataPath(previous);
}

}  // namespace
}  // namespace pelmora
