/*
 * Checks that log captures record messages of different levels, also when one capture is nested in
 * another, and that level names parse into their values.
 */
#include "platform/core/Debug.h"
#include "platform/core/LogCapture.h"

#include <gtest/gtest.h>

namespace pelmora {
namespace {

TEST(Log, ACaptureSeesEveryLevelAndNestedCapturesBothRecord) {
    LogCapture outer;
    {
        LogCapture inner;
        Debug::LogDebug("detail");
        Debug::Log("Couldn't get levels from remote config");
        Debug::LogWarning("careful");
        Debug::LogError("Root object is not set!");
        EXPECT_TRUE(inner.Contains(LogLevel::Info, "remote config"));
        EXPECT_TRUE(inner.Contains(LogLevel::Error, "Root object"));
        EXPECT_FALSE(inner.Contains(LogLevel::Error, "careful"));
        // The warning and the error count; the debug and info lines rank below the threshold.
        EXPECT_EQ(inner.CountAtLeast(LogLevel::Warning), 2);
    }
    Debug::Log("after");
    // Four messages from the inner block plus "after" make five, so the inner capture neither took
    // lines from the outer one nor ended its recording.
    EXPECT_EQ(outer.Lines().size(), 5u);
    EXPECT_EQ(outer.Lines().back().message, "after");
}

TEST(Log, LevelNamesParse) {
    LogLevel level = LogLevel::Info;
    EXPECT_TRUE(Debug::ParseLevel("warning", level));
    EXPECT_EQ(level, LogLevel::Warning);
    EXPECT_TRUE(Debug::ParseLevel("off", level));
    EXPECT_EQ(level, LogLevel::Off);
    EXPECT_FALSE(Debug::ParseLevel("verbose", level));
}

}  // namespace
}  // namespace pelmora
