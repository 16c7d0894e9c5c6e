// The reports of the local outside services: one JSON object a line in events.jsonl, and kept for tests.
#pragma once

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <vector>

namespace pelmora {

/// Lines are appended and flushed one by one, so a report reaches the file even if the game is killed.
class EventsLog {
public:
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
    std::ofstream out_;
    bool capture_ = false;
    std::vector<nlohmann::json> captured_;
};

}  // namespace pelmora
