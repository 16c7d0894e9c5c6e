#include "services/EventsLog.h"

#include "platform/core/Debug.h"
#include "platform/storage/JsonRecords.h"
#include "platform/storage/PersistentFiles.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pelmora {
namespace {

// True when the file's last byte is not a newline: a run killed mid-write left a torn line there.
bool EndsMidLine(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in || in.tellg() <= 0) return false;
    in.seekg(-1, std::ios::end);
    return in.get() != '\n';
}

}  // namespace

EventsLog::~EventsLog() {
    Close();
}

void EventsLog::Close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

bool EventsLog::Open(const std::filesystem::path& file) {
    Close();
    file_ = file;
    failureReported_ = false;
    if (file.empty()) return true;
    // Appending to a FIFO or device would block the game on its reader, or lose the reports.
    if (const std::optional<std::string> kind = PersistentFiles::NotRegularFile(file)) {
        Debug::LogError("The events file " + file.string() + " is " + *kind +
                        ", not a regular file; reports are not written");
        return false;
    }
    const bool torn = EndsMidLine(file);
    fd_ = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
    if (fd_ < 0) {
        Debug::LogError("Can't open the events file " + file.string() + " for appending (" +
                        std::strerror(errno) + "); reports are not written");
        return false;
    }
    // The torn line is left as it is; the next report must not be glued to it.
    if (torn && Append("\n"))
        Debug::Log("The events file " + file.string() +
                   " ends in a line cut short by an earlier run; new reports start on the next line");
    return true;
}

bool EventsLog::Append(const std::string& line) {
    struct stat before {};
    const bool sized = ::fstat(fd_, &before) == 0;
    std::size_t done = 0;
    while (done < line.size()) {
        const ssize_t n = ::write(fd_, line.data() + done, line.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    if (done == line.size()) return true;
    const int error = errno != 0 ? errno : ENOSPC;
    // A part of the line got in before the disk filled: take it back, so the file stays whole lines
    // (should that fail as well, the next start finds the torn line and begins a fresh one).
    if (done > 0 && sized) {
        const int truncated = ::ftruncate(fd_, before.st_size);
        static_cast<void>(truncated);
    }
    if (!std::exchange(failureReported_, true))
        Debug::LogError("Couldn't write to the events file " + file_.string() + " (" + std::strerror(error) +
                        "); reports that do not fit are dropped");
    return false;
}

void EventsLog::Write(const nlohmann::json& report) {
    if (capture_) captured_.push_back(report);
    if (fd_ < 0) return;
    if (Append(JsonRecords::Dump(report) + '\n')) PersistentFiles::DurableWriteDone();
}

}  // namespace pelmora
