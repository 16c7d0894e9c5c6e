// Fails a test on every warning or error line it logged without holding a LogCapture: such a line is
// either a fault to fix or an expectation the test should state and assert.
#include "ExpectedLogLine.h"
#include "platform/core/Debug.h"
#include "platform/core/LogCapture.h"

#include <algorithm>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pelmora {
namespace {

std::vector<const ExpectedLogLine*>& HeldExpectations() {
    static std::vector<const ExpectedLogLine*> held;
    return held;
}

class UnexpectedLogLines : public ::testing::EmptyTestEventListener {
  public:
    void OnTestStart(const ::testing::TestInfo&) override {
        lines_.clear();
        sinkId_ = Debug::AddSink(
            [this](LogLevel level, std::string_view message) {
                if (level >= LogLevel::Warning && LogCapture::LiveCount() == 0 &&
                    !ExpectedLogLine::Covers(level, message))
                    lines_.push_back({level, std::string(message)});
            },
            false);
    }

    // Called before the result is printed, while failures still count for the test.
    void OnTestEnd(const ::testing::TestInfo&) override {
        Debug::RemoveSink(sinkId_);
        for (const LogLine& line : lines_) {
            const char* level = line.level == LogLevel::Error ? "Error" : "Warning";
            ADD_FAILURE()
                << "unexpected " << level << " log line: \"" << line.message << "\"\n"
                << "If the test expects it, hold a LogCapture while the line is logged and assert "
                   "it, e.g.\n    LogCapture logs;\n    ...\n    EXPECT_TRUE(logs.Contains(LogLevel::"
                << level << ", \"" << line.message.substr(0, 40) << "\"));\n"
                << "Otherwise fix what logs it (often the test's own fixture).";
        }
        lines_.clear();
    }

  private:
    std::vector<LogLine> lines_;
    int sinkId_ = 0;
};

// Installed before main() runs the tests; GoogleTest owns and deletes the listener.
const bool kInstalled = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new UnexpectedLogLines);
    return true;
}();

}  // namespace

ExpectedLogLine::ExpectedLogLine(LogLevel level, std::string text) : level_(level), text_(std::move(text)) {
    HeldExpectations().push_back(this);
}

ExpectedLogLine::~ExpectedLogLine() {
    auto& held = HeldExpectations();
    held.erase(std::remove(held.begin(), held.end(), this), held.end());
}

bool ExpectedLogLine::Covers(LogLevel level, std::string_view message) {
    const auto& held = HeldExpectations();
    return std::any_of(held.begin(), held.end(), [&](const ExpectedLogLine* expected) {
        return expected->level_ == level && message == expected->text_;
    });
}

}  // namespace pelmora
