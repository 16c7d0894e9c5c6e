// An advisory lock that keeps a second copy of the game from playing on the same data folder.
#include "platform/storage/FolderLock.h"

#include <cerrno>
#include <charconv>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace pelmora {
namespace {

// The process id the holder wrote, or 0.
long HolderOf(int fd) {
    char text[32] = {};
    const ssize_t n = ::pread(fd, text, sizeof text - 1, 0);
    long pid = 0;
    if (n > 0) std::from_chars(text, text + n, pid);
    return pid > 0 ? pid : 0;
}

}  // namespace

std::unique_ptr<FolderLock> FolderLock::Take(const std::filesystem::path& folder, long& holder,
                                             std::string& error) {
    holder = 0;
    const std::filesystem::path file = folder / ".lock";
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0) {
        error = "can't open the lock file " + file.string() + " (" + std::strerror(errno) + ")";
        return nullptr;
    }
    int rc;
    while ((rc = ::flock(fd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
    }
    if (rc != 0) {
        const int why = errno;
        holder = HolderOf(fd);
        ::close(fd);
        error = why == EWOULDBLOCK
                    ? "the data folder " + folder.string() + " is in use by another copy of the game" +
                          (holder ? " (process " + std::to_string(holder) + ")" : std::string())
                    : "can't lock " + file.string() + " (" + std::strerror(why) + ")";
        return nullptr;
    }
    // Only for the message of a second copy: a failure to write it changes nothing about the lock.
    const std::string pid = std::to_string(::getpid()) + "\n";
    if (::ftruncate(fd, 0) == 0) static_cast<void>(::pwrite(fd, pid.data(), pid.size(), 0));
    return std::unique_ptr<FolderLock>(new FolderLock(fd));
}

FolderLock::~FolderLock() {
    ::close(fd_);  // releases the lock
}

}  // namespace pelmora
