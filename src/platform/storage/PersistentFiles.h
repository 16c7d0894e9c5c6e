// Whole-file reads and crash-safe replacing writes in the player's persistent data folder.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace pelmora {

/// The steps of an atomic write, named so tests can make one of them fail.
enum class AtomicWriteStep { CreateTemp, Write, SyncFile, Rename, SyncFolder };

/// File helpers used by the save files. Failures are logged with the path and never throw.
class PersistentFiles {
  public:
    /// The file `name` directly in Paths::persistentDataPath(); a leading '/' on the name is ignored.
    static std::filesystem::path PathOf(std::string_view name);

    /// The largest file read whole unless a caller names its own cap (level files and data tables are
    /// a few kilobytes).
    static constexpr std::uintmax_t kMaxTextBytes = std::uintmax_t{16} << 20;

    /// The whole file, or empty when it does not exist, or (logged) cannot be read, is no regular file
    /// (a FIFO or device is never waited on) or holds more than `maxBytes`.
    static std::optional<std::vector<std::uint8_t>> ReadAllBytes(const std::filesystem::path& path,
                                                                 std::uintmax_t maxBytes = kMaxTextBytes);
    /// The whole file as text (bytes unchanged), or empty like ReadAllBytes.
    static std::optional<std::string> ReadAllText(const std::filesystem::path& path,
                                                  std::uintmax_t maxBytes = kMaxTextBytes);
    /// ReadAllText without the log line: on failure `error` says why, naming the file (and the cap).
    static std::optional<std::string> ReadRegularText(const std::filesystem::path& path,
                                                      std::uintmax_t maxBytes, std::string& error);
    /// What stands at the path when it is something other than a regular file ("a FIFO", "a folder", "a
    /// dangling symbolic link"); empty for a regular file or nothing at all.
    static std::optional<std::string> NotRegularFile(const std::filesystem::path& path);

    /// Replaces the file so a crash leaves either the old or the new content: a temporary file in the
    /// same folder is written and synced, renamed over the target, then the folder is synced. On
    /// failure the old file is untouched, the temporary removed, and false returned. A file that already
    /// holds exactly these bytes is left as it is.
    static bool WriteAllBytesAtomic(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);
    /// WriteAllBytesAtomic for text.
    static bool WriteAllTextAtomic(const std::filesystem::path& path, std::string_view text);

    /// Playing without saving, by the player's choice: every write, delete and removal of temporaries is
    /// skipped and counts as done, and nothing is renamed, so the folder stays as the saving copy keeps it.
    static void SetWritesSkipped(bool skipped);
    /// A throwaway folder (a balancing run's): files are written as ever, but nothing waits for the disk,
    /// neither these writes nor the settings store's commits, so a crash may lose them.
    static void SetSyncSkipped(bool skipped);
    static bool SyncSkipped();

    /// True when a regular file is at the path.
    static bool Exists(const std::filesystem::path& path);
    /// True when nothing at all is at the path, not even a dangling symbolic link; false when the path
    /// cannot be looked at (an unreadable folder on the way), as something may well be there.
    static bool Absent(const std::filesystem::path& path);
    /// Removes the file; true when it is gone afterwards (a missing file counts as removed).
    static bool Delete(const std::filesystem::path& path);
    /// Renames `from` to `to`, replacing `to`; false (logged) on failure.
    static bool Move(const std::filesystem::path& from, const std::filesystem::path& to);
    /// Renames a damaged file to "<name><suffix>" (or "<name>.2<suffix>", ".3", ... when taken) so an
    /// earlier kept copy is never overwritten. Returns the new path, or empty on failure (logged).
    static std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& path,
                                                          std::string_view suffix = ".corrupt");

    /// Removes the temporary files of atomic writes whose process is gone (a kill mid-save) directly in
    /// `folder`; other files, sub-folders and a live writer's temporaries are left alone. Returns how many.
    static int RemoveStaleTemporaries(const std::filesystem::path& folder);

    /// Called after every durable write (a file written atomically, a settings commit, an events line)
    /// where the data folder is durable only once copied on (the browser's IndexedDB). Empty: nothing.
    static void SetDurableWriteHook(std::function<void()> hook);
    /// Tells the durable-write hook that a write is done.
    static void DurableWriteDone();

    /// Test hook: called before each step of an atomic write; returning false makes that step fail.
    /// Pass an empty function to remove it.
    using FailureHook = std::function<bool(AtomicWriteStep)>;
    static void SetFailureHookForTests(FailureHook hook);
    /// Test hook: called before each read; returning false makes reading that file fail as a file
    /// without read permission does (tests run as root, which no permission bit stops).
    using ReadFailureHook = std::function<bool(const std::filesystem::path&)>;
    static void SetReadFailureHookForTests(ReadFailureHook hook);
};

}  // namespace pelmora
