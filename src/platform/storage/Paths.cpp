#include "platform/storage/Paths.h"

#include "platform/storage/PersistentFiles.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

// The installed tree's shared folder as seen from the folder of the installed binary ("../share/pelmora");
// empty where the build defines no install layout.
#if !defined(PELMORA_INSTALLED_SHARE)
#define PELMORA_INSTALLED_SHARE ""
#endif

namespace pelmora {
namespace fs = std::filesystem;
namespace {

fs::path& PersistentSlot() {
    static fs::path path = Paths::DefaultPersistentDataPath();
    return path;
}

fs::path& DataSlot() {
    static fs::path path = Paths::FindDataFolder(Paths::executableFolder());
    return path;
}

}  // namespace

fs::path Paths::FindDataFolder(const fs::path& executableFolder) {
    // An installed game reads the data installed with it, whatever a developer's shell has set.
    if (const fs::path installed = InstalledFolder(executableFolder); !installed.empty())
        return installed / "data";
    if (const char* env = std::getenv("PELMORA_DATA"); env && *env) return env;
    std::error_code ec;
    if (!executableFolder.empty()) {
        for (fs::path dir = executableFolder; !dir.empty() && dir != dir.root_path();
             dir = dir.parent_path()) {
            if (fs::is_directory(dir / "data" / "Levels", ec) ||
                fs::is_regular_file(dir / "data" / ".pelmora-data", ec)) {
                return dir / "data";
            }
        }
    }
    return PELMORA_SOURCE_DATA_DIR;
}

fs::path Paths::InstalledFolder(const fs::path& executableFolder) {
    const std::string_view share = PELMORA_INSTALLED_SHARE;
    if (executableFolder.empty() || share.empty()) return {};
    const fs::path folder = (executableFolder / share).lexically_normal();
    std::error_code ec;
    return fs::is_directory(folder / "data" / "Levels", ec) ? folder : fs::path();
}

fs::path Paths::shippedFolder() {
    const fs::path exe = executableFolder();
    const fs::path installed = InstalledFolder(exe);
    return installed.empty() ? exe : installed;
}

fs::path Paths::UserCacheFolder() {
    if (const char* cache = std::getenv("XDG_CACHE_HOME"); cache && *cache)
        return fs::path(cache) / "pelmora";
    if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".cache/pelmora";
    return {};
}

fs::path Paths::executableFolder() {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : exe.parent_path();
}

const fs::path& Paths::persistentDataPath() {
    return PersistentSlot();
}
void Paths::SetPersistentDataPath(fs::path path) {
    PersistentSlot() = std::move(path);
}

fs::path Paths::DefaultPersistentDataPath() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return fs::path(xdg) / "pelmora";
    if (const char* home = std::getenv("HOME"); home && *home) return fs::path(home) / ".local/share/pelmora";
    std::error_code ec;
    const fs::path here = fs::current_path(ec);  // fails when the working folder was removed
    return (ec ? fs::path(".") : here) / "pelmora-data";
}

bool Paths::PrepareWritableFolder(const fs::path& folder, std::string& error) {
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec || !fs::is_directory(folder, ec)) {
        error = "can't create the data folder " + folder.string() + (ec ? ": " + ec.message() : "");
        return false;
    }
    // A real write reaching the disk: a full disk accepts the empty file but not its bytes.
    const fs::path probe = folder / ".write-test";
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644);
    bool ok = fd >= 0;
    ok = ok && ::write(fd, "ok", 2) == 2 && (PersistentFiles::SyncSkipped() || ::fsync(fd) == 0);
    const int why = ok ? 0 : errno;
    if (fd >= 0) ok = (::close(fd) == 0) && ok;
    ::unlink(probe.c_str());  // never left behind, written or not
    if (!ok) {
        error = "the data folder " + folder.string() + " can't be written (" +
                std::strerror(why ? why : errno) + ")";
        return false;
    }
    return true;
}

const fs::path& Paths::dataPath() {
    return DataSlot();
}
void Paths::SetDataPath(fs::path path) {
    DataSlot() = std::move(path);
}

}  // namespace pelmora
