// The window's size and fullscreen state as the next windowed start finds them in the settings store.
#include "app/WindowSettings.h"

#include "app/Options.h"
#include "platform/core/LogCapture.h"
#include "platform/storage/KeyValueStore.h"

#include "platform/storage/TempFolder.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace pelmora {
namespace {

class WindowSettingsTest : public ::testing::Test {
  protected:
    WindowSettingsTest() { KeyValueStore::Open(folder / "prefs.sqlite"); }
    ~WindowSettingsTest() override { KeyValueStore::Close(); }
    TempFolder folder;
};

TEST_F(WindowSettingsTest, TheKeptSizeAndStateComeBackUnlessTheCommandLineSaysOtherwise) {
    struct Case {
        std::optional<const char*> window;  // --window
        int width, height;
    };
    const Case cases[] = {{{}, 800, 600}, {"720x1280", 720, 1280}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.window.value_or("kept"));
        WindowSettings::Store(800, 600, true);
        std::vector<std::string> args;
        if (c.window) args = {"--window", *c.window};
        Options options = CommandLine::Parse(args).options;
        WindowSettings::Restore(options);
        EXPECT_EQ(options.windowWidth, c.width);
        EXPECT_EQ(options.windowHeight, c.height);
        EXPECT_TRUE(options.fullScreen);
    }
    WindowSettings::Store(20, 20000, false);  // kept inside --window's limits
    EXPECT_EQ(KeyValueStore::GetString(WindowSettings::SIZE_KEY), "64x8192");
    Options options = CommandLine::Parse({"--fullscreen"}).options;
    WindowSettings::Restore(options);
    EXPECT_TRUE(options.fullScreen);  // --fullscreen wins over a kept windowed state
}

TEST_F(WindowSettingsTest, ABrokenKeptSizeGivesTheDefaultSizeWithALogLine) {
    for (const char* broken : {"banana", "10x10", "800x", "99999x600", ""}) {
        SCOPED_TRACE(broken);
        KeyValueStore::SetString(WindowSettings::SIZE_KEY, broken);
        Options options;
        LogCapture logs;
        WindowSettings::Restore(options);
        EXPECT_EQ(options.windowWidth, 540);
        EXPECT_EQ(options.windowHeight, 960);
        EXPECT_TRUE(logs.Contains(LogLevel::Warning, "The kept window size \"" + std::string(broken) + "\""));
    }
}

}  // namespace
}  // namespace pelmora
