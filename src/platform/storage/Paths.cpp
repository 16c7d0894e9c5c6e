#include "platform/storage/Paths.h"

#include <cstdlib>
#include <fstream>
#include <system_error>

namespace pelmora {
namespace fs = std::filesystem;
namespace {

fs::path& PersistentSlot() {
    static fs::path path = Paths::DefaultPersistentDataPath();
    return path;
}

fs::path FindDataFolder() {
    if (const char* env = std::getenv("PELMORA_DATA"); env && *env) return env;
    std::error_code ec;
    const fs::path exeFolder = Paths::executableFolder();
    if (!exeFolder.empty()) {
        for (fs::path dir = exeFolder; !dir.empty() && dir != dir.root_path(); dir = dir.parent_path()) {
            if (fs::is_directory(dir / "data" / "Levels", ec) ||
                fs::is_regular_file(dir / "data" / ".pelmora-data", ec)) {
                return dir / "data";
            }
        }
    }
    return PELMORA_SOURCE_DATA_DIR;
}

fs::path& DataSlot() {
    static fs::path path = FindDataFolder();
    return path;
}

}  // namespace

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
    const fs::path probe = folder / ".write-test";
    {
        std::ofstream out(probe);
        if (!out || !(out << "ok") || !out.flush()) {
            error = "the data folder " + folder.string() + " is not writable";
            return false;
        }
    }
    fs::remove(probe, ec);
    return true;
}

const fs::path& Paths::dataPath() {
    return DataSlot();
}
void Paths::SetDataPath(fs::path path) {
    DataSlot() = std::move(path);
}

}  // namespace pelmora
