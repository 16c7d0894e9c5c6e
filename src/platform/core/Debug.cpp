#include "platform/core/Debug.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <vector>

namespace pelmora {
namespace {

struct SinkEntry {
    int id;
    Debug::Sink sink;
    bool silenceConsole;
};

struct LogState {
    LogLevel level = LogLevel::Info;
    std::vector<SinkEntry> sinks;
    int nextId = 1;
    std::shared_ptr<spdlog::logger> console = spdlog::stderr_color_mt("pelmora");
    LogState() {
        console->set_pattern("[%L] %v");
        // Left fully open so that Write's own level test decides; spdlog's default of info would
        // drop debug lines.
        console->set_level(spdlog::level::trace);
    }
};

// Built on the first call, so the logger name is registered once; spdlog throws on a duplicate
// name.
LogState& State() {
    static LogState state;
    return state;
}

spdlog::level::level_enum ToSpd(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return spdlog::level::debug;
        case LogLevel::Info:
            return spdlog::level::info;
        case LogLevel::Warning:
            return spdlog::level::warn;
        case LogLevel::Error:
            return spdlog::level::err;
        case LogLevel::Off:
            break;
    }
    return spdlog::level::off;
}

}  // namespace

void Debug::Log(std::string_view message) {
    Write(LogLevel::Info, message);
}
void Debug::LogDebug(std::string_view message) {
    Write(LogLevel::Debug, message);
}
void Debug::LogWarning(std::string_view message) {
    Write(LogLevel::Warning, message);
}
void Debug::LogError(std::string_view message) {
    Write(LogLevel::Error, message);
}

void Debug::Write(LogLevel level, std::string_view message) {
    LogState& state = State();
    bool silenced = false;
    // Sinks always see every line, so tests can assert on debug lines whatever the console level.
    for (const SinkEntry& entry : state.sinks) {
        entry.sink(level, message);
        silenced = silenced || entry.silenceConsole;
    }
    // Relies on the enum order: at Warning (2) an Info line (1) stops here and an Error line (3)
    // prints. One silencing sink is enough to keep a line off the console.
    if (silenced || level < state.level) return;
    // Passed as an argument, so braces in the message are not read as format fields.
    state.console->log(ToSpd(level), "{}", message);
}

void Debug::SetLevel(LogLevel level) {
    State().level = level;
}
LogLevel Debug::GetLevel() {
    return State().level;
}

bool Debug::ParseLevel(std::string_view text, LogLevel& out) {
    static constexpr std::pair<std::string_view, LogLevel> kNames[] = {
        {"debug", LogLevel::Debug},  {"info", LogLevel::Info},   {"warning", LogLevel::Warning},
        {"warn", LogLevel::Warning}, {"error", LogLevel::Error}, {"off", LogLevel::Off}};
    for (const auto& [name, level] : kNames) {
        if (name == text) {
            out = level;
            return true;
        }
    }
    return false;
}

int Debug::AddSink(Sink sink, bool silenceConsole) {
    LogState& state = State();
    const int id = state.nextId++;
    state.sinks.push_back({id, std::move(sink), silenceConsole});
    return id;
}

void Debug::RemoveSink(int id) {
    auto& sinks = State().sinks;
    // Ids are not reused, so removing one twice does nothing.
    std::erase_if(sinks, [id](const SinkEntry& e) { return e.id == id; });
}

}  // namespace pelmora
