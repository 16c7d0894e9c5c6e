// A line a fixture's scene logs by design (the game's own documented lines): while one of these is held,
// the unexpected-line check lets that exact line pass, and only that line.
#pragma once

#include "platform/core/Debug.h"

#include <string>

namespace pelmora {

class ExpectedLogLine {
  public:
    ExpectedLogLine(LogLevel level, std::string text);
    ~ExpectedLogLine();
    ExpectedLogLine(const ExpectedLogLine&) = delete;
    ExpectedLogLine& operator=(const ExpectedLogLine&) = delete;

    /// True when a held expectation names this line.
    static bool Covers(LogLevel level, std::string_view message);

  private:
    LogLevel level_;
    std::string text_;
};

/// The line a game scene logs at every level load when the remote settings hold no level list.
inline constexpr const char* kNoRemoteLevelsLine = "Couldn't get levels from remote config";

}  // namespace pelmora
