/*
 * Checks that presets played through the static Haptics calls reach the desktop output and the
 * debug log, and that switching haptics off silences both. The fixture gives its engine's module a
 * HapticDesktopBackend and keeps a plain pointer to it, so a test plays through the static calls
 * and then reads back what was recorded. Building a second engine redirects those calls to it,
 * which the last test relies on.
 */
#include "platform/core/Engine.h"
#include "platform/haptics/HapticDesktopBackend.h"
#include "platform/haptics/Haptics.h"
#include "platform/core/LogCapture.h"

#include <gtest/gtest.h>

namespace pelmora {
namespace {

class HapticsTest : public ::testing::Test {
  protected:
    // Debug lines reach the capture only at debug level.
    HapticsTest() : previousLevel(Debug::GetLevel()) {
        Debug::SetLevel(LogLevel::Debug);
        auto backend = std::make_unique<HapticDesktopBackend>();
        // Taken before the move, which leaves the local pointer empty; the fixture itself never
        // owns the backend.
        desktop = backend.get();
        engine.GetModule<Haptics>().SetBackend(std::move(backend));
    }
    ~HapticsTest() override { Debug::SetLevel(previousLevel); }

    LogLevel previousLevel;

    Engine engine;
    HapticDesktopBackend* desktop = nullptr;
};

TEST_F(HapticsTest, EveryPresetIsLoggedAndRecordedInOrder) {
    LogCapture logs;
    for (HapticPreset preset : {HapticPreset::Selection, HapticPreset::Warning, HapticPreset::LightImpact,
                                HapticPreset::SoftImpact}) {
        Haptics::Play(preset);
    }
    EXPECT_EQ(desktop->played(),
              (std::vector<HapticPreset>{HapticPreset::Selection, HapticPreset::Warning,
                                         HapticPreset::LightImpact, HapticPreset::SoftImpact}));
    for (const char* line :
         {"Haptic: Selection", "Haptic: Warning", "Haptic: LightImpact", "Haptic: SoftImpact"}) {
        EXPECT_TRUE(logs.Contains(LogLevel::Debug, line)) << line;
    }
}

TEST_F(HapticsTest, SwitchedOffNothingIsPlayedOrRecorded) {
    EXPECT_TRUE(Haptics::enabled());
    Haptics::SetEnabled(false);
    EXPECT_FALSE(Haptics::enabled());
    LogCapture logs;
    Haptics::Play(HapticPreset::Selection);
    Haptics::Play(HapticPreset::SoftImpact);
    EXPECT_TRUE(desktop->played().empty());
    EXPECT_FALSE(logs.Contains(LogLevel::Debug, "Haptic"));

    Haptics::SetEnabled(true);
    Haptics::Play(HapticPreset::Warning);
    // Just one entry: presets played while off are dropped, not held back until haptics are on
    // again.
    EXPECT_EQ(desktop->played(), std::vector<HapticPreset>{HapticPreset::Warning});
}

TEST_F(HapticsTest, EachEngineStartsEnabledWithTheDesktopOutput) {
    Haptics::SetEnabled(false);
    Engine fresh;
    // The off setting made before the second engine was built does not carry over to it.
    EXPECT_TRUE(Haptics::enabled());
    Haptics::Play(HapticPreset::LightImpact);
    auto* freshDesktop = dynamic_cast<HapticDesktopBackend*>(&fresh.GetModule<Haptics>().backend());
    ASSERT_NE(freshDesktop, nullptr);
    EXPECT_EQ(freshDesktop->played().size(), 1u);
    EXPECT_TRUE(desktop->played().empty());
}

}  // namespace
}  // namespace pelmora
