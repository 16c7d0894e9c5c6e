// Engine log: info, warning and error lines (plus debug), routed through spdlog and capturable in tests.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace pelmora {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3, Off = 4 };

/// The engine's log. Lines below the current level are dropped; sinks installed by LogCapture see every
/// line at or above the level, before it reaches the console.
class Debug {
  public:
    static void Log(std::string_view message);
    static void LogDebug(std::string_view message);
    static void LogWarning(std::string_view message);
    static void LogError(std::string_view message);
    static void Write(LogLevel level, std::string_view message);

    static void SetLevel(LogLevel level);
    static LogLevel GetLevel();
    /// Parses "debug", "info", "warning" (or "warn"), "error", "off"; false when unknown.
    static bool ParseLevel(std::string_view text, LogLevel& out);

    using Sink = std::function<void(LogLevel, std::string_view)>;
    /// Installs a sink that replaces console output until RemoveSink; returns its id. Used by LogCapture.
    static int AddSink(Sink sink, bool silenceConsole);
    static void RemoveSink(int id);
};

}  // namespace pelmora
