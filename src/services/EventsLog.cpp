#include "services/EventsLog.h"

#include "platform/core/Debug.h"
#include "platform/storage/JsonRecords.h"

namespace pelmora {

bool EventsLog::Open(const std::filesystem::path& file) {
    if (out_.is_open()) out_.close();
    if (file.empty()) return true;
    out_.open(file, std::ios::app | std::ios::binary);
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
