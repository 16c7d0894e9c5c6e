// The settings store: values by key, durability at Save, literal keys, and recovery from bad files.
#include "platform/storage/PlayerPrefs.h"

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

// PlayerPrefs is one static store, which the fixture opens on a new SQLite file before each test
// and closes afterwards. Set and delete calls change what the getters return at once, and Save
// carries the changes to the file. The tests confirm what was written by reopening the store, by
// querying through a separate SQLite connection, or by reading the file's own bytes.
class PlayerPrefsTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(PlayerPrefs::Open(file)); }
    void TearDown() override { PlayerPrefs::Close(); }

    // Callers save first, then use this to check that values come back from the file.
    void Reopen() {
        PlayerPrefs::Close();
        ASSERT_TRUE(PlayerPrefs::Open(file));
    }

    // Runs SQL on the file through a connection of its own, as a second process would see it.
    void RawExec(const std::string& sql) const {
        sqlite3* db = nullptr;
        // A failed ASSERT leaves this helper but not the test that called it.
        ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        sqlite3_close(db);
    }

    // The stored value under a key as text, or empty when the file has no such row.
    std::optional<std::string> OnDisk(const std::string& key) const {
        sqlite3* db = nullptr;
        sqlite3_stmt* stmt = nullptr;
        std::optional<std::string> value;
        // Opened read-only, so that looking at the file can neither create nor change it.
        sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
        // Preparing fails when there is no prefs table, and the result then stays empty just as
        // for a missing row.
        if (sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?1", -1, &stmt, nullptr) ==
            SQLITE_OK) {
            sqlite3_bind_text(stmt, 1, key.c_str(), -1, SQLITE_TRANSIENT);
            // SQLite converts the column to text, so a stored integer 3 comes back as "3". The
            // text is copied into value here because SQLite's pointer ends with the statement.
            if (sqlite3_step(stmt) == SQLITE_ROW)
                value = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        }
        // The statement has to go first, since sqlite3_close refuses to close a connection that
        // still has one. Finalizing a null statement does nothing.
        sqlite3_finalize(stmt);
        sqlite3_close(db);
        return value;
    }

    TempFolder folder;
    // Built from folder, so it must stay declared after it.
    fs::path file = folder / "prefs.sqlite";
};

TEST_F(PlayerPrefsTest, ValuesAreVisibleAtOnceAndDeletedByKeyOrAll) {
    EXPECT_EQ(PlayerPrefs::GetInt("SoundOn", 1), 1);
    // Reading with a default must not store that default.
    EXPECT_FALSE(PlayerPrefs::HasKey("SoundOn"));

    PlayerPrefs::SetInt("SoundOn", 0);
    PlayerPrefs::SetString("GirlType", "Witch");
    PlayerPrefs::SetInt("LastUnlocked", -7);
    EXPECT_EQ(PlayerPrefs::GetInt("SoundOn", 1), 0);
    EXPECT_EQ(PlayerPrefs::GetString("GirlType"), "Witch");
    EXPECT_TRUE(PlayerPrefs::HasKey("SoundOn"));

    PlayerPrefs::DeleteKey("SoundOn");
    EXPECT_FALSE(PlayerPrefs::HasKey("SoundOn"));
    EXPECT_EQ(PlayerPrefs::GetInt("SoundOn", 1), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("LastUnlocked"), -7);

    PlayerPrefs::DeleteAll();
    EXPECT_FALSE(PlayerPrefs::HasKey("GirlType"));
    EXPECT_FALSE(PlayerPrefs::HasKey("LastUnlocked"));
}

TEST_F(PlayerPrefsTest, AValueOfTheOtherTypeReadsAsTheDefault) {
    PlayerPrefs::SetString("REPEATING_LEVELS", "3,5,7");
    PlayerPrefs::SetInt("VibrationOn", 1);
    // The text starts with a number, but it is not parsed: a value of the other type gives the
    // caller's default, 42.
    EXPECT_EQ(PlayerPrefs::GetInt("REPEATING_LEVELS", 42), 42);
    EXPECT_EQ(PlayerPrefs::GetString("VibrationOn", "none"), "none");

    // Setting the other type replaces the value rather than keeping both.
    PlayerPrefs::SetInt("REPEATING_LEVELS", 9);
    EXPECT_EQ(PlayerPrefs::GetString("REPEATING_LEVELS", "gone"), "gone");
    EXPECT_EQ(PlayerPrefs::GetInt("REPEATING_LEVELS"), 9);
}

TEST_F(PlayerPrefsTest, SavedValuesAndTheirTypesSurviveAReopen) {
    PlayerPrefs::SetInt("Princess", 1);
    // A string of digits shows whether the type is saved too. If "12" came back as a number, the
    // GetInt below would return 12 and not -1.
    PlayerPrefs::SetString("Count", "12");
    PlayerPrefs::SetInt("Extreme", std::numeric_limits<int>::min());
    PlayerPrefs::SetString("Empty", "");
    ASSERT_TRUE(PlayerPrefs::Save());
    Reopen();

    EXPECT_EQ(PlayerPrefs::GetInt("Princess"), 1);
    EXPECT_EQ(PlayerPrefs::GetString("Count"), "12");
    EXPECT_EQ(PlayerPrefs::GetInt("Count", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetInt("Extreme"), std::numeric_limits<int>::min());
    EXPECT_TRUE(PlayerPrefs::HasKey("Empty"));
    // A stored empty string is a value, so the default must not replace it.
    EXPECT_EQ(PlayerPrefs::GetString("Empty", "default"), "");
}

TEST_F(PlayerPrefsTest, ChangesReachTheFileOnlyAtSave) {
    PlayerPrefs::SetInt("Warrior", 3);
    EXPECT_EQ(OnDisk("Warrior"), std::nullopt);
    ASSERT_TRUE(PlayerPrefs::Save());
    EXPECT_EQ(OnDisk("Warrior"), "3");

    PlayerPrefs::DeleteKey("Warrior");
    // A delete waits for Save just as a set does, so the old row is still in the file here.
    EXPECT_EQ(OnDisk("Warrior"), "3");
    ASSERT_TRUE(PlayerPrefs::Save());
    EXPECT_EQ(OnDisk("Warrior"), std::nullopt);
}

// The database's change counter (header bytes 24 to 27), which every write transaction raises.
std::uint32_t ChangeCounter(const fs::path& file) {
    const auto bytes = PersistentFiles::ReadAllBytes(file);
    // A missing file or one shorter than the header fields reads as 0, which is why the test first
    // checks that the counter is not 0.
    if (!bytes || bytes->size() < 28) return 0;
    // The counter is stored with its highest byte first, so bytes 0, 0, 1, 2 give 1 * 256 + 2 =
    // 258. Each byte is widened before the shift, because shifting a high byte left by 24 as an
    // int could overflow.
    return (std::uint32_t{(*bytes)[24]} << 24) | (std::uint32_t{(*bytes)[25]} << 16) |
           (std::uint32_t{(*bytes)[26]} << 8) | std::uint32_t{(*bytes)[27]};
}

TEST_F(PlayerPrefsTest, ValuesSetAgainUnchangedCostNoWriteAtSave) {
    PlayerPrefs::SetInt("VibrationOn", 1);
    PlayerPrefs::SetString("Name", "Ada");
    ASSERT_TRUE(PlayerPrefs::Save());
    const std::uint32_t written = ChangeCounter(file);
    ASSERT_NE(written, 0u);

    PlayerPrefs::SetInt("VibrationOn", 1);
    PlayerPrefs::SetString("Name", "Ada");
    ASSERT_TRUE(PlayerPrefs::Save());
    // An equal counter shows that Save ran no write transaction at all, not merely that it wrote
    // the same values.
    EXPECT_EQ(ChangeCounter(file), written);

    // Same number as text is a change of type, and a value changed and back before the save is written.
    PlayerPrefs::SetString("VibrationOn", "1");
    PlayerPrefs::SetString("Name", "Bo");
    PlayerPrefs::SetString("Name", "Ada");
    ASSERT_TRUE(PlayerPrefs::Save());
    EXPECT_NE(ChangeCounter(file), written);
    Reopen();
    EXPECT_EQ(PlayerPrefs::GetString("VibrationOn"), "1");
    EXPECT_EQ(PlayerPrefs::GetString("Name"), "Ada");
}

TEST_F(PlayerPrefsTest, DeleteAllThenNewValuesKeepsOnlyTheNewValuesAfterReopen) {
    PlayerPrefs::SetInt("Old", 1);
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::DeleteAll();
    // The delete and the new value go out in one Save. The delete has to be applied first, or it
    // would remove the new row as well.
    PlayerPrefs::SetInt("New", 2);
    ASSERT_TRUE(PlayerPrefs::Save());
    Reopen();
    EXPECT_FALSE(PlayerPrefs::HasKey("Old"));
    EXPECT_EQ(PlayerPrefs::GetInt("New"), 2);
}

TEST_F(PlayerPrefsTest, KeysAndValuesThatLookLikeSqlAreStoredLiterally) {
    // The keys try quotes, statement ends, a parameter marker, non-ASCII text and an embedded zero
    // byte. That one is given its length of 10, or it would be cut to "nul".
    const std::vector<std::string> keys = {"x'); DROP TABLE prefs; --",
                                           "a\" OR \"1\"=\"1",
                                           "key; DELETE FROM prefs",
                                           "?1",
                                           "Bride\u00e9\u4e2d",
                                           std::string("nul\0inside", 10),
                                           ""};
    PlayerPrefs::SetInt("Untouched", 5);
    // The index is added to each value so that a mix-up between two keys shows: key 3, "?1", holds
    // "?13".
    for (std::size_t i = 0; i < keys.size(); ++i)
        PlayerPrefs::SetString(keys[i], keys[i] + std::to_string(i));
    ASSERT_TRUE(PlayerPrefs::Save());
    Reopen();

    EXPECT_EQ(PlayerPrefs::GetInt("Untouched"), 5);
    // This key would exist if the one with the zero byte had been cut short on its way to the
    // file.
    EXPECT_FALSE(PlayerPrefs::HasKey("nul"));
    for (std::size_t i = 0; i < keys.size(); ++i)
        EXPECT_EQ(PlayerPrefs::GetString(keys[i]), keys[i] + std::to_string(i));
}

TEST_F(PlayerPrefsTest, ADamagedDatabaseIsKeptAsideAndReplacedSoTheGameStarts) {
    // SetUp has already opened the store on this path, and it must let go before the file is
    // replaced.
    PlayerPrefs::Close();
    const std::vector<std::pair<std::string, std::string>> damaged = {
        {"not a database", std::string(4096, 'x')},
        {"a foreign table", ""},
    };
    for (std::size_t i = 0; i < damaged.size(); ++i) {
        SCOPED_TRACE(damaged[i].first);
        // Removes the good database that the previous round or SetUp left under this name.
        PersistentFiles::Delete(file);
        if (damaged[i].second.empty()) {
            // This makes a real SQLite file whose prefs table lacks the key and value columns. It
            // opens without trouble, so the damage has to be noticed from the table itself.
            RawExec("CREATE TABLE prefs (name TEXT, other INTEGER)");
        } else {
            folder.Write("prefs.sqlite", damaged[i].second);
        }
        LogCapture logs;

        ASSERT_TRUE(PlayerPrefs::Open(file));

        EXPECT_TRUE(logs.Contains(LogLevel::Error, "settings database " + file.string() + " is damaged"));
        // The second round finds the first copy still in place, so its own copy gets the numbered
        // name.
        const std::string aside = i == 0 ? "prefs.sqlite.corrupt" : "prefs.sqlite.2.corrupt";
        EXPECT_TRUE(PersistentFiles::Exists(folder / aside));
        PlayerPrefs::SetInt("SoundOn", 1);
        // Writes no Save before reopening, so the value must also survive a plain Close.
        Reopen();
        EXPECT_EQ(PlayerPrefs::GetInt("SoundOn"), 1);
        PlayerPrefs::Close();
    }
    // The copy set aside in the first round must not have been touched by the second.
    EXPECT_EQ(PersistentFiles::ReadAllText(folder / "prefs.sqlite.corrupt"), damaged[0].second);
}

TEST_F(PlayerPrefsTest, AnUnwritableFolderKeepsTheStoreWorkingInMemory) {
    PlayerPrefs::Close();
    // A regular file stands where a folder is needed, so opening fails even for a user whom
    // permissions would not stop.
    folder.Write("blocker", "a file where the folder should be");
    LogCapture logs;

    EXPECT_FALSE(PlayerPrefs::Open(folder / "blocker" / "prefs.sqlite"));

    EXPECT_TRUE(logs.Contains(LogLevel::Error, "session only"));
    EXPECT_FALSE(PlayerPrefs::IsPersistent());
    PlayerPrefs::SetString("GirlType", "Singer");
    EXPECT_EQ(PlayerPrefs::GetString("GirlType"), "Singer");
    // Save reports false because nothing can be kept, although set and get go on working in
    // memory.
    EXPECT_FALSE(PlayerPrefs::Save());
}

TEST_F(PlayerPrefsTest, AFailedSaveKeepsTheChangesAndTheNextSaveWritesThem) {
    PlayerPrefs::SetInt("Witch", 4);
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    // An exclusive transaction on a second connection locks the file, so Save cannot write until
    // it ends.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    {
        // The block limits the capture to the failing Save.
        LogCapture logs;
        EXPECT_FALSE(PlayerPrefs::Save());
        EXPECT_TRUE(logs.Contains(LogLevel::Error, "couldn't save settings"));
    }
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    // The failed Save must neither drop the value nor mark it as written, or the next Save would
    // skip it.
    EXPECT_EQ(PlayerPrefs::GetInt("Witch"), 4);
    ASSERT_TRUE(PlayerPrefs::Save());
    EXPECT_EQ(OnDisk("Witch"), "4");
}

// Does without the fixture, whose SetUp would open the store on a given file and hide the lazy
// opening.
TEST(PlayerPrefsDefaultFile, OpensLazilyInThePersistentFolder) {
    TempFolder folder;
    const fs::path previous = Paths::persistentDataPath();
    Paths::SetPersistentDataPath(folder.path());
    // Closing any open store first makes the SetInt below open the default file in the folder just
    // set.
    PlayerPrefs::Close();

    PlayerPrefs::SetInt("VibrationOn", 0);
    ASSERT_TRUE(PlayerPrefs::Save());
    EXPECT_TRUE(PersistentFiles::Exists(folder / "prefs.sqlite"));

    // The store is closed before the path is restored and the temporary folder goes out of scope.
    PlayerPrefs::Close();
    Paths::SetPersistentDataPath(previous);
}

}  // namespace
}  // namespace pelmora
