// Whole-file reads and crash-safe replacing writes in the player's persistent data folder.
#include "platform/storage/PersistentFiles.h"

#include "platform/core/Debug.h"
#include "platform/storage/Paths.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <fstream>
#include <limits>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <signal.h>
#include <unistd.h>

namespace pelmora {
namespace fs = std::filesystem;
namespace {

bool& WritesSkipped() {
    static bool skipped = false;
    return skipped;
}

bool& SyncSkippedFlag() {
    static bool skipped = false;
    return skipped;
}

bool Sync(int fd) {
    return SyncSkippedFlag() || ::fsync(fd) == 0;
}

PersistentFiles::FailureHook& Hook() {
    static PersistentFiles::FailureHook hook;
    return hook;
}

PersistentFiles::ReadFailureHook& ReadHook() {
    static PersistentFiles::ReadFailureHook hook;
    return hook;
}

const char* StepName(AtomicWriteStep step) {
    switch (step) {
        case AtomicWriteStep::CreateTemp:
            return "create the temporary file";
        case AtomicWriteStep::Write:
            return "write";
        case AtomicWriteStep::SyncFile:
            return "flush to disk";
        case AtomicWriteStep::Rename:
            return "replace the file";
        case AtomicWriteStep::SyncFolder:
            return "flush the folder";
    }
    return "write";
}

// Runs one step of an atomic write; a test hook may veto it, which looks like an I/O error.
template <class Action>
bool RunStep(AtomicWriteStep step, const fs::path& target, Action&& action) {
    const PersistentFiles::FailureHook& hook = Hook();
    const bool allowed = !hook || hook(step);
    errno = allowed ? 0 : EIO;
    if (allowed && action()) return true;
    const int error = errno != 0 ? errno : EIO;
    Debug::LogError("Couldn't save " + target.string() + ": failed to " + StepName(step) + " (" +
                    std::strerror(error) + "); the previous file is kept.");
    return false;
}

bool WriteFully(int fd, std::span<const std::uint8_t> bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// Temporaries are named ".<target>.tmp-<pid>-<n>".
constexpr std::string_view kTempMarker = ".tmp-";

// Unique within the process and across processes (pid), so two writers never share a temporary.
fs::path TempPathFor(const fs::path& target) {
    static unsigned counter = 0;
    return target.parent_path() / ("." + target.filename().string() + std::string(kTempMarker) +
                                   std::to_string(::getpid()) + "-" + std::to_string(++counter));
}

// The whole text as a positive number, else empty.
std::optional<long> PositiveNumber(std::string_view text) {
    long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value <= 0) return std::nullopt;
    return value;
}

// The writer's process id when the name is a temporary of TempPathFor, else empty.
std::optional<long> TempWriterOf(std::string_view name) {
    const std::size_t marker = name.rfind(kTempMarker);
    if (marker == std::string_view::npos || marker < 2 || name.front() != '.') return std::nullopt;
    const std::string_view suffix = name.substr(marker + kTempMarker.size());
    const std::size_t dash = suffix.find('-');
    if (dash == std::string_view::npos || !PositiveNumber(suffix.substr(dash + 1))) return std::nullopt;
    return PositiveNumber(suffix.substr(0, dash));
}

// A process that may still be writing its temporary (EPERM: it exists under another user).
bool ProcessAlive(long pid) {
    if (pid <= 0 || pid > std::numeric_limits<pid_t>::max()) return false;
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

// Makes the rename itself durable: without this a power loss can bring back the old directory entry.
bool SyncFolder(const fs::path& folder) {
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = Sync(fd);
    ::close(fd);
    return ok;
}

// True when the file holds exactly these bytes; any trouble reading it counts as different.
bool HoldsExactly(const fs::path& path, std::span<const std::uint8_t> bytes) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec) || fs::file_size(path, ec) != bytes.size() || ec) return false;
    std::ifstream in(path, std::ios::binary);
    std::vector<char> held(bytes.size());
    in.read(held.data(), static_cast<std::streamsize>(held.size()));
    return in.gcount() == static_cast<std::streamsize>(held.size()) &&
           (bytes.empty() || std::memcmp(held.data(), bytes.data(), bytes.size()) == 0);
}

// "a FIFO", "a folder", ... for messages about what stands where a file was expected.
const char* KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISSOCK(mode)) return "a socket";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    return "not a regular file";
}

std::string Megabytes(std::uintmax_t bytes) {
    return std::to_string((bytes + (1u << 20) - 1) >> 20) + " MB";
}

// Reads through the descriptor until end of file or one byte past the cap (a file growing meanwhile).
template <class Buffer>
bool ReadUpTo(int fd, Buffer& bytes, std::uintmax_t expected, std::uintmax_t maxBytes) {
    bytes.assign(static_cast<std::size_t>(expected), 0);
    std::size_t done = 0;
    for (;;) {
        if (done == bytes.size()) {
            if (bytes.size() > maxBytes) return false;
            bytes.resize(std::min<std::uintmax_t>(bytes.size() + 4096, maxBytes + 1));
        }
        const ssize_t n = ::read(fd, reinterpret_cast<char*>(bytes.data()) + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) break;
        done += static_cast<std::size_t>(n);
    }
    bytes.resize(done);
    return done <= maxBytes;
}

// The whole file straight into the buffer the caller keeps (bytes or text), so text is not copied again.
// Opened without blocking so a FIFO in the file's place is refused instead of waited on.
template <class Buffer>
std::optional<Buffer> ReadWhole(const fs::path& path, std::uintmax_t maxBytes, std::string& error) {
    const bool vetoed = ReadHook() && !ReadHook()(path);
    errno = EACCES;
    const int fd = vetoed ? -1 : ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error = path.string() + " cannot be read (" + std::strerror(errno) + ")";
        return std::nullopt;
    }
    struct stat info {};
    std::optional<Buffer> bytes;
    if (::fstat(fd, &info) != 0) {
        error = path.string() + " cannot be read (" + std::strerror(errno) + ")";
    } else if (!S_ISREG(info.st_mode)) {
        error = path.string() + " is " + KindOf(info.st_mode) + ", not a regular file";
    } else if (static_cast<std::uintmax_t>(info.st_size) > maxBytes) {
        error = path.string() + " holds " + Megabytes(static_cast<std::uintmax_t>(info.st_size)) +
                ", over the cap of " + Megabytes(maxBytes) + " for its kind of file";
    } else {
        bytes.emplace();
        errno = 0;
        if (!ReadUpTo(fd, *bytes, static_cast<std::uintmax_t>(info.st_size), maxBytes)) {
            error =
                path.string() + (errno != 0 ? " cannot be read (" + std::string(std::strerror(errno)) + ")"
                                            : " grew past the cap of " + Megabytes(maxBytes));
            bytes.reset();
        }
    }
    ::close(fd);
    return bytes;
}

template <class Buffer>
std::optional<Buffer> ReadWholeOrLog(const fs::path& path, std::uintmax_t maxBytes) {
    if (PersistentFiles::Absent(path)) return std::nullopt;
    std::string error;
    std::optional<Buffer> bytes = ReadWhole<Buffer>(path, maxBytes, error);
    if (!bytes) Debug::LogError(error);
    return bytes;
}

}  // namespace

fs::path PersistentFiles::PathOf(std::string_view name) {
    while (!name.empty() && name.front() == '/') name.remove_prefix(1);
    return Paths::persistentDataPath() / fs::path(name);
}

std::optional<std::vector<std::uint8_t>> PersistentFiles::ReadAllBytes(const fs::path& path,
                                                                       std::uintmax_t maxBytes) {
    return ReadWholeOrLog<std::vector<std::uint8_t>>(path, maxBytes);
}

std::optional<std::string> PersistentFiles::ReadAllText(const fs::path& path, std::uintmax_t maxBytes) {
    return ReadWholeOrLog<std::string>(path, maxBytes);
}

std::optional<std::string> PersistentFiles::ReadRegularText(const fs::path& path, std::uintmax_t maxBytes,
                                                            std::string& error) {
    return ReadWhole<std::string>(path, maxBytes, error);
}

std::optional<std::string> PersistentFiles::NotRegularFile(const fs::path& path) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) return std::nullopt;  // nothing there
    if (S_ISLNK(info.st_mode) && ::stat(path.c_str(), &info) != 0) return "a dangling symbolic link";
    if (S_ISREG(info.st_mode)) return std::nullopt;
    return KindOf(info.st_mode);
}

bool PersistentFiles::WriteAllBytesAtomic(const fs::path& path, std::span<const std::uint8_t> bytes) {
    // The game saves at every quit and pause, mostly what the file already holds: rewriting that would
    // cost two syncs for no change.
    if (WritesSkipped() || HoldsExactly(path, bytes)) return true;
    const fs::path temp = TempPathFor(path);
    int fd = -1;
    if (!RunStep(AtomicWriteStep::CreateTemp, path, [&] {
            fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
            return fd >= 0;
        })) {
        return false;
    }
    bool ok = RunStep(AtomicWriteStep::Write, path, [&] { return WriteFully(fd, bytes); }) &&
              RunStep(AtomicWriteStep::SyncFile, path, [&] { return Sync(fd); });
    // close() can report a delayed write error, so its result counts too.
    ok = (::close(fd) == 0) && ok;
    ok = ok &&
         RunStep(AtomicWriteStep::Rename, path, [&] { return ::rename(temp.c_str(), path.c_str()) == 0; });
    if (!ok) {
        ::unlink(temp.c_str());
        return false;
    }
    // The new content is in place; a folder sync failure only weakens durability, so it is reported
    // but the write still counts as done.
    RunStep(AtomicWriteStep::SyncFolder, path, [&] { return SyncFolder(path.parent_path()); });
    DurableWriteDone();
    return true;
}

bool PersistentFiles::WriteAllTextAtomic(const fs::path& path, std::string_view text) {
    return WriteAllBytesAtomic(path,
                               std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

bool PersistentFiles::Exists(const fs::path& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

bool PersistentFiles::Absent(const fs::path& path) {
    std::error_code ec;
    return fs::symlink_status(path, ec).type() == fs::file_type::not_found;
}

bool PersistentFiles::Delete(const fs::path& path) {
    if (WritesSkipped()) return true;  // an older file stays for the copy that saves
    std::error_code ec;
    fs::remove(path, ec);
    if (ec) Debug::LogError("Couldn't delete " + path.string() + ": " + ec.message());
    return !ec;
}

bool PersistentFiles::Move(const fs::path& from, const fs::path& to) {
    if (WritesSkipped()) return false;
    std::error_code ec;
    fs::rename(from, to, ec);
    if (ec) Debug::LogError("Couldn't rename " + from.string() + " to " + to.string() + ": " + ec.message());
    return !ec;
}

std::optional<fs::path> PersistentFiles::MoveAside(const fs::path& path, std::string_view suffix) {
    constexpr int kMaxCopies = 1000;
    std::error_code ec;
    for (int copy = 1; copy <= kMaxCopies; ++copy) {
        const std::string tag =
            copy == 1 ? std::string(suffix) : "." + std::to_string(copy) + std::string(suffix);
        fs::path aside = path;
        aside += tag;
        // Single-threaded game: check-then-rename cannot race with ourselves.
        if (fs::exists(fs::symlink_status(aside, ec))) continue;
        if (!Move(path, aside)) return std::nullopt;
        return aside;
    }
    Debug::LogError("Couldn't keep " + path.string() + " aside: " + std::to_string(kMaxCopies) +
                    " earlier copies exist; remove old " + std::string(suffix) + " files.");
    return std::nullopt;
}

int PersistentFiles::RemoveStaleTemporaries(const fs::path& folder) {
    int removed = 0;
    if (WritesSkipped()) return removed;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::optional<long> writer = TempWriterOf(it->path().filename().string());
        std::error_code fileError;
        // Only the file itself: a symbolic link of that name is not ours to follow.
        if (!writer || ProcessAlive(*writer) || !fs::is_regular_file(it->symlink_status(fileError))) continue;
        if (fs::remove(it->path(), fileError)) ++removed;
    }
    if (removed > 0)
        Debug::Log("Removed " + std::to_string(removed) + " temporary file(s) left by interrupted saves in " +
                   folder.string());
    return removed;
}

namespace {
std::function<void()>& DurableWriteHook() {
    static std::function<void()> hook;
    return hook;
}
}  // namespace

void PersistentFiles::SetDurableWriteHook(std::function<void()> hook) {
    DurableWriteHook() = std::move(hook);
}

void PersistentFiles::DurableWriteDone() {
    if (const std::function<void()>& hook = DurableWriteHook()) hook();
}

void PersistentFiles::SetWritesSkipped(bool skipped) {
    WritesSkipped() = skipped;
}

void PersistentFiles::SetSyncSkipped(bool skipped) {
    SyncSkippedFlag() = skipped;
}

bool PersistentFiles::SyncSkipped() {
    return SyncSkippedFlag();
}

void PersistentFiles::SetFailureHookForTests(FailureHook hook) {
    Hook() = std::move(hook);
}

void PersistentFiles::SetReadFailureHookForTests(ReadFailureHook hook) {
    ReadHook() = std::move(hook);
}

}  // namespace pelmora
