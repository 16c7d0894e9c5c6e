// An advisory lock that keeps a second copy of the game from playing on the same data folder.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace pelmora {

/// Holds flock() on "<folder>/.lock" while alive; the lock file names the holder's process id. The kernel
/// drops the lock when the process ends, however it ends, so a killed copy never leaves the folder locked.
class FolderLock {
  public:
    /// Takes the lock, or returns null with `error` set; `holder` is then the process holding it (0 when
    /// the lock file could not be opened or names no process).
    static std::unique_ptr<FolderLock> Take(const std::filesystem::path& folder, long& holder,
                                            std::string& error);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

  private:
    explicit FolderLock(int fd) : fd_(fd) {}
    int fd_;
};

}  // namespace pelmora
