// The persistent key-value store of the player's settings and small flags (ints and strings).
#include "platform/storage/KeyValueStore.h"

#include "platform/core/Debug.h"
#include "platform/storage/Paths.h"
#include "platform/storage/PersistentFiles.h"

#include <cstdint>
#include <limits>
#include <map>
#include <set>
#include <variant>

#include <sqlite3.h>

namespace pelmora {
namespace fs = std::filesystem;
namespace {

using Value = std::variant<int, std::string>;

// The value column has no declared type, so SQLite keeps each value's own type (a text "12" stays text).
constexpr const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID";
constexpr const char* kSelectAll = "SELECT key, value FROM prefs";
constexpr const char* kUpsert = "INSERT OR REPLACE INTO prefs (key, value) VALUES (?1, ?2)";
constexpr const char* kDeleteOne = "DELETE FROM prefs WHERE key = ?1";

enum class Outcome { Ok, Damaged, Failed };

struct Statement {
    sqlite3_stmt* stmt = nullptr;
    ~Statement() { sqlite3_finalize(stmt); }
};

// Damage means the bytes are not a usable database; anything else (busy, I/O, read-only) is not the
// file's fault and must never get a good file moved aside.
bool IsDamage(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT || primary == SQLITE_ERROR;
}

class Store {
  public:
    // Touching the log first makes it outlive the store, so the save at exit may still log.
    Store() { Debug::GetLevel(); }
    ~Store() { Close(); }

    bool Open(const fs::path& file);
    void OpenUnsaved(const fs::path& file);
    void Close();
    bool Save();
    Store& Ready() {
        if (!opened_) Open(KeyValueStore::DefaultFile());
        return *this;
    }

    const Value* Find(std::string_view key) const {
        const auto it = values_.find(key);
        return it == values_.end() ? nullptr : &it->second;
    }
    void Set(std::string_view key, Value value) {
        // The file already holds a value that is set again unchanged: no write, so no transaction and no
        // syncs for it at the next Save (the game sets its defaults again at every start).
        const Value* held = Find(key);
        if (db_ && held && *held == value && !dirty_.contains(key)) return;
        values_.insert_or_assign(std::string(key), std::move(value));
        dirty_.emplace(key);
    }
    void Erase(std::string_view key) {
        if (const auto it = values_.find(key); it != values_.end()) values_.erase(it);
        dirty_.emplace(key);
    }
    void EraseAll() {
        values_.clear();
        dirty_.clear();
        clearAll_ = true;
    }
    bool persistent() const { return db_ != nullptr; }

  private:
    Outcome Connect(int flags, std::string& reason);
    Outcome CheckAndLoad(std::string& reason);
    bool Exec(const char* sql);
    bool Write(sqlite3_stmt* stmt, const std::string& key, const Value* value);
    bool WriteChanges();
    void OpenInMemory(const std::string& why);
    bool LoadReadOnly();
    void Disconnect();

    sqlite3* db_ = nullptr;
    fs::path file_;
    bool opened_ = false;
    bool clearAll_ = false;
    std::map<std::string, Value, std::less<>> values_;
    std::set<std::string, std::less<>> dirty_;
};

Store& TheStore() {
    static Store store;
    return store;
}

bool Store::Exec(const char* sql) {
    return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

void Store::Disconnect() {
    sqlite3_close(db_);
    db_ = nullptr;
}

Outcome Store::Connect(int flags, std::string& reason) {
    // The settings file is a page or two, but each connection would take room for 20 pages up front
    // (about 90 KB, the whole run's lifetime). Only possible before the library starts; a later call is
    // refused and changes nothing.
    static const int kNoBulkCache = sqlite3_config(SQLITE_CONFIG_PAGECACHE, nullptr, 0, 0);
    static_cast<void>(kNoBulkCache);
    const int rc = sqlite3_open_v2(file_.c_str(), &db_, flags, nullptr);
    if (rc != SQLITE_OK) {
        reason = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        Disconnect();
        return Outcome::Failed;
    }
    sqlite3_busy_timeout(db_, 1000);
    const Outcome outcome = CheckAndLoad(reason);
    if (outcome != Outcome::Ok) Disconnect();
    return outcome;
}

// Checks the file, creates the table if needed and loads every value into memory.
Outcome Store::CheckAndLoad(std::string& reason) {
    const auto fail = [&](int rc) {
        reason = sqlite3_errmsg(db_);
        return IsDamage(rc) ? Outcome::Damaged : Outcome::Failed;
    };
    Statement check;
    int rc = sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check.stmt, nullptr);
    if (rc == SQLITE_OK) rc = sqlite3_step(check.stmt);
    if (rc != SQLITE_ROW) return fail(rc);
    const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check.stmt, 0));
    if (!verdict || std::string_view(verdict) != "ok") {
        reason = verdict ? verdict : "integrity check failed";
        return Outcome::Damaged;
    }
    // Skipping the syncs changes when the bytes reach the disk, never which bytes the file holds.
    const char* synchronous =
        PersistentFiles::SyncSkipped() ? "PRAGMA synchronous = OFF" : "PRAGMA synchronous = FULL";
    if (!Exec(synchronous)) return fail(sqlite3_errcode(db_));
    const bool readOnly = sqlite3_db_readonly(db_, "main") == 1;
    if (!readOnly && !Exec(kCreateTable)) return fail(sqlite3_errcode(db_));
    Statement select;
    rc = sqlite3_prepare_v2(db_, kSelectAll, -1, &select.stmt, nullptr);
    if (rc != SQLITE_OK) return readOnly && (rc & 0xff) == SQLITE_ERROR ? Outcome::Ok : fail(rc);
    values_.clear();
    while ((rc = sqlite3_step(select.stmt)) == SQLITE_ROW) {
        const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(select.stmt, 0));
        const std::string name(key ? key : "",
                               static_cast<std::size_t>(sqlite3_column_bytes(select.stmt, 0)));
        const int type = sqlite3_column_type(select.stmt, 1);
        const sqlite3_int64 number = sqlite3_column_int64(select.stmt, 1);
        if (type == SQLITE_INTEGER && number >= std::numeric_limits<int>::min() &&
            number <= std::numeric_limits<int>::max()) {
            values_.insert_or_assign(name, static_cast<int>(number));
        } else if (type == SQLITE_TEXT) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select.stmt, 1));
            values_.insert_or_assign(
                name, std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(select.stmt, 1))));
        } else {
            Debug::LogWarning("KeyValueStore: ignoring the stored value of \"" + name +
                              "\": not an int or a string.");
        }
    }
    return rc == SQLITE_DONE ? Outcome::Ok : fail(rc);
}

// Whatever can still be read is kept, so a read-only folder does not reset the player's settings.
bool Store::LoadReadOnly() {
    std::string ignored;
    const bool loaded =
        PersistentFiles::Exists(file_) && Connect(SQLITE_OPEN_READONLY, ignored) == Outcome::Ok;
    Disconnect();
    return loaded;
}

void Store::OpenUnsaved(const fs::path& file) {
    Close();
    opened_ = true;
    file_ = file;
    LoadReadOnly();
}

void Store::OpenInMemory(const std::string& why) {
    const bool loaded = LoadReadOnly();
    Debug::LogError("KeyValueStore: can't save settings to " + file_.string() + " (" + why + ")" +
                    (loaded ? "; the stored settings were read, but" : ";") +
                    " changes will last for this session only. Check that the data folder is writable.");
}

bool Store::Open(const fs::path& file) {
    Close();
    opened_ = true;
    file_ = file;
    std::string reason;
    if (!Paths::PrepareWritableFolder(file_.parent_path(), reason)) {
        OpenInMemory(reason);
        return false;
    }
    constexpr int kFlags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    Outcome outcome = Connect(kFlags, reason);
    if (outcome == Outcome::Damaged) {
        const auto aside = PersistentFiles::MoveAside(file_);
        Debug::LogError("KeyValueStore: the settings database " + file_.string() + " is damaged (" + reason +
                        ")" + (aside ? "; kept it as " + aside->string() : std::string()) +
                        " and started a new one. Settings are back to their defaults.");
        outcome = aside ? Connect(kFlags, reason) : Outcome::Failed;
    }
    // A write-protected file opens read-only; saving there would fail at every Save.
    if (outcome == Outcome::Ok && sqlite3_db_readonly(db_, "main") == 1) {
        Disconnect();
        outcome = Outcome::Failed;
        reason = "the database file is read-only";
    }
    if (outcome != Outcome::Ok) {
        OpenInMemory(reason);
        return false;
    }
    Debug::LogDebug("KeyValueStore: using " + file_.string());
    return true;
}

void Store::Close() {
    if (db_) Save();
    Disconnect();
    values_.clear();
    dirty_.clear();
    clearAll_ = false;
    opened_ = false;
}

bool Store::Write(sqlite3_stmt* stmt, const std::string& key, const Value* value) {
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (value && std::holds_alternative<int>(*value)) {
        sqlite3_bind_int(stmt, 2, std::get<int>(*value));
    } else if (value) {
        const std::string& text = std::get<std::string>(*value);
        sqlite3_bind_text(stmt, 2, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
    }
    return sqlite3_step(stmt) == SQLITE_DONE;
}

bool Store::WriteChanges() {
    Statement upsert;
    Statement remove;
    if (sqlite3_prepare_v2(db_, kUpsert, -1, &upsert.stmt, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v2(db_, kDeleteOne, -1, &remove.stmt, nullptr) != SQLITE_OK) {
        return false;
    }
    if (clearAll_ && !Exec("DELETE FROM prefs")) return false;
    for (const std::string& key : dirty_) {
        const Value* value = Find(key);
        if (!Write(value ? upsert.stmt : remove.stmt, key, value)) return false;
    }
    return true;
}

bool Store::Save() {
    if (!db_) return dirty_.empty() && !clearAll_;
    if (dirty_.empty() && !clearAll_) return true;
    if (Exec("BEGIN IMMEDIATE") && WriteChanges() && Exec("COMMIT")) {
        dirty_.clear();
        clearAll_ = false;
        PersistentFiles::DurableWriteDone();
        return true;
    }
    Debug::LogError("KeyValueStore: couldn't save settings to " + file_.string() + ": " +
                    sqlite3_errmsg(db_) + "; they are kept in memory and the next save tries again.");
    Exec("ROLLBACK");
    return false;
}

}  // namespace

bool KeyValueStore::Open(const fs::path& file) {
    return TheStore().Open(file);
}
void KeyValueStore::OpenUnsaved(const fs::path& file) {
    TheStore().OpenUnsaved(file);
}
void KeyValueStore::Close() {
    TheStore().Close();
}
fs::path KeyValueStore::DefaultFile() {
    return Paths::persistentDataPath() / "prefs.sqlite";
}
bool KeyValueStore::IsPersistent() {
    return TheStore().Ready().persistent();
}

int KeyValueStore::GetInt(std::string_view key, int defaultValue) {
    const Value* value = TheStore().Ready().Find(key);
    return value && std::holds_alternative<int>(*value) ? std::get<int>(*value) : defaultValue;
}

void KeyValueStore::SetInt(std::string_view key, int value) {
    TheStore().Ready().Set(key, value);
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view defaultValue) {
    const Value* value = TheStore().Ready().Find(key);
    return value && std::holds_alternative<std::string>(*value) ? std::get<std::string>(*value)
                                                                : std::string(defaultValue);
}

void KeyValueStore::SetString(std::string_view key, std::string_view value) {
    TheStore().Ready().Set(key, std::string(value));
}

bool KeyValueStore::HasKey(std::string_view key) {
    return TheStore().Ready().Find(key) != nullptr;
}
void KeyValueStore::DeleteKey(std::string_view key) {
    TheStore().Ready().Erase(key);
}
void KeyValueStore::DeleteAll() {
    TheStore().Ready().EraseAll();
}
bool KeyValueStore::Save() {
    return TheStore().Ready().Save();
}

}  // namespace pelmora
