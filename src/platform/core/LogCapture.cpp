#include "platform/core/LogCapture.h"

namespace pelmora {
namespace {

int& Live() {
    static int live = 0;
    return live;
}

}  // namespace

LogCapture::LogCapture(bool silenceConsole)
    : sinkId_(Debug::AddSink(
          [this](LogLevel level, std::string_view message) {
              lines_.push_back({level, std::string(message)});
          },
          silenceConsole)) {
    ++Live();
}

LogCapture::~LogCapture() {
    Debug::RemoveSink(sinkId_);
    --Live();
}

int LogCapture::LiveCount() {
    return Live();
}

bool LogCapture::Contains(LogLevel level, std::string_view text) const {
    for (const LogLine& line : lines_) {
        if (line.level == level && line.message.find(text) != std::string::npos) return true;
    }
    return false;
}

int LogCapture::CountAtLeast(LogLevel level) const {
    int count = 0;
    for (const LogLine& line : lines_) count += line.level >= level ? 1 : 0;
    return count;
}

}  // namespace pelmora
