// The persistent key-value store of the player's settings and small flags (ints and strings).
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace pelmora {

/// Settings by key, kept in a SQLite database (default: "prefs.sqlite" in the persistent data folder).
///
/// Reads and writes go to an in-memory copy, so a write is visible at once; Save() writes every change
/// since the last Save in one SQLite transaction (rollback journal, synchronous=FULL), so a crash
/// before Save loses those changes but never damages the file. A damaged database is renamed with a
/// ".corrupt" suffix and replaced by an empty one; when the folder cannot be written the store keeps
/// working in memory for the session. Keys are stored literally. Main thread only.
class KeyValueStore {
  public:
    /// Uses the database at `file` from now on (saving and closing any open one first) and loads it.
    /// True when changes can be saved there; false when the store runs in memory only (logged).
    static bool Open(const std::filesystem::path& file);
    /// Reads the database at `file` (when it can) and never writes it: changes last for this session.
    static void OpenUnsaved(const std::filesystem::path& file);
    /// Saves pending changes and closes the database; the next call opens the default file again.
    static void Close();
    /// The database used when nothing was opened explicitly: prefs.sqlite in the persistent folder.
    static std::filesystem::path DefaultFile();
    /// True while changes reach a database file (false in memory-only mode).
    static bool IsPersistent();

    /// The int under `key`, or `defaultValue` when absent or when a string is stored there.
    static int GetInt(std::string_view key, int defaultValue = 0);
    /// Stores an int under `key`, replacing any value of either type.
    static void SetInt(std::string_view key, int value);
    /// The string under `key`, or `defaultValue` when absent or when an int is stored there.
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    /// Stores a string under `key`, replacing any value of either type.
    static void SetString(std::string_view key, std::string_view value);
    /// True when a value of either type is stored under `key`.
    static bool HasKey(std::string_view key);
    /// Removes `key` and its value.
    static void DeleteKey(std::string_view key);
    /// Removes every key.
    static void DeleteAll();
    /// Makes every change so far durable; true on success or when there was nothing to write.
    /// On failure (logged) the changes stay in memory and the next Save tries again.
    static bool Save();
};

}  // namespace pelmora
