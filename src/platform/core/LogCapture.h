// Records log lines for the lifetime of the object; tests use it to silence and assert on expected logs.
#pragma once

#include "platform/core/Debug.h"

#include <string>
#include <vector>

namespace pelmora {

struct LogLine {
    LogLevel level;
    std::string message;
};

/// While alive, every log line is recorded; by default the console stays quiet.
class LogCapture {
  public:
    explicit LogCapture(bool silenceConsole = true);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& Lines() const { return lines_; }
    /// True when a line at the level contains the text.
    bool Contains(LogLevel level, std::string_view text) const;
    /// Number of lines at the level or above.
    int CountAtLeast(LogLevel level) const;
    void Clear() { lines_.clear(); }

    /// How many captures are alive: a line logged while one is, is a line some test expects.
    static int LiveCount();

  private:
    std::vector<LogLine> lines_;
    int sinkId_;
};

}  // namespace pelmora
