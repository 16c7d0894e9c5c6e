// Where things live: the shipped resources folder and the player's persistent data folder.
#pragma once

#include <filesystem>
#include <string>

namespace pelmora {

class Paths {
  public:
    /// The persistent data folder: --data-dir, else $XDG_DATA_HOME/pelmora, else ~/.local/share/pelmora.
    static const std::filesystem::path& persistentDataPath();
    static void SetPersistentDataPath(std::filesystem::path path);
    static std::filesystem::path DefaultPersistentDataPath();
    /// Creates the folder if needed and checks that a file can be written there; false with a reason.
    static bool PrepareWritableFolder(const std::filesystem::path& folder, std::string& error);

    /// The shipped resources folder (data/), found once from the executable's folder.
    static const std::filesystem::path& dataPath();
    static void SetDataPath(std::filesystem::path path);

    /// The game's folder in the user's cache: $XDG_CACHE_HOME/pelmora, else ~/.cache/pelmora; empty when
    /// neither is known. What is kept there can be built again from what ships.
    static std::filesystem::path UserCacheFolder();

    /// The folder of the running program, where the build puts what ships beside it; empty when the
    /// system does not tell.
    static std::filesystem::path executableFolder();
    /// Where what ships beside the game was put: the installed tree's share/pelmora for an installed
    /// game, else the executable's folder (the build tree); empty when the system does not tell.
    static std::filesystem::path shippedFolder();

    /// The data folder of a game run from `executableFolder`: data/ of the installed tree it belongs to,
    /// else $PELMORA_DATA, else data/ beside or above that folder, else the source tree's data/.
    static std::filesystem::path FindDataFolder(const std::filesystem::path& executableFolder);
    /// The installed tree's share/pelmora that holds data/ for a binary in `executableFolder`; empty when
    /// that binary was not installed (a build tree).
    static std::filesystem::path InstalledFolder(const std::filesystem::path& executableFolder);
};

}  // namespace pelmora
