#include "services/EventsLog.h"

#include "platform/core/Debug.h"
#include "platform/storage/JsonRecords.h"
#include "platform/storage/PersistentFiles.h"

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

bool EventsLog::Open(const std::filesystem::path& file) {
    if (out_.is_open()) out_.close();
    if (file.empty()) return true;
    // Appending to a FIFO or device would block the game on its reader, or lose the reports.
    if (const std::optional<std::string> kind = PersistentFiles::NotRegularFile(file)) {
        Debug::LogError("The events file " + file.string() + " is " + *kind +
                        ", not a regular file; reports are not written");
        return false;
    }
    const bool torn = EndsMidLine(file);
    out_.open(file, std::ios::app | std::ios::binary);
    if (out_ && torn) {
        // The torn line is left as it is; the next report must not be glued to it.
        out_ << '\n';
        Debug::Log("The events file " + file.string() +
                   " ends in a line cut short by an earlier run; new reports start on the next line");
    }
    if (out_) return true;
    Debug::LogError("Can't open the events file " + file.string() +
                    " for appending; reports are not written");
    return false;
}

void EventsLog::Write(const nlohmann::json& report) {
    if (capture_) captured_.push_back(report);
    if (!out_.is_open()) return;
    out_ << JsonRecords::Dump(report) << '\n';
    out_.flush();
}

}  // namespace pelmora
