// The reports of the local outside services: one JSON object a line in events.jsonl, and kept for tests.
#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>
#include <vector>

namespace pelmora {

/// Lines are appended one by one with a single write each, so a report reaches the file even if the
/// game is killed. A write the disk cannot take is logged once and leaves no part of its line behind.
class EventsLog {
  public:
    EventsLog() = default;
    ~EventsLog();
    EventsLog(const EventsLog&) = delete;
    EventsLog& operator=(const EventsLog&) = delete;

    /// Appends to `file` from now on (empty path: no file); false (logged) when it cannot be opened.
    bool Open(const std::filesystem::path& file);
    /// Keeps every report in memory as well (tests).
    void SetCapture(bool capture) { capture_ = capture; }
    /// Writes one report.
    void Write(const nlohmann::json& report);
    /// The reports kept since SetCapture(true).
    const std::vector<nlohmann::json>& captured() const { return captured_; }
    void ClearCaptured() { captured_.clear(); }

  private:
    void Close();
    /// Appends the whole line or, when the disk takes only a part, nothing; false when it failed.
    bool Append(const std::string& line);

    int fd_ = -1;
    std::filesystem::path file_;
    bool failureReported_ = false;
    bool capture_ = false;
    std::vector<nlohmann::json> captured_;
};

}  // namespace pelmora
