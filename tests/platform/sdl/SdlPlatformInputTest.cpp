// A game that swaps its own input in after the window started (the bot, a script) gets that input
// alone, and the window writes nothing into the SDL input thrown away (the sanitizer build reports
// such a write; in the browser it corrupted the heap).
#include "platform/core/Engine.h"
#include "platform/headless/ScriptedInput.h"
#include "platform/input/Input.h"
#include "platform/sdl/SdlPlatform.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace pelmora {
namespace {

TEST(SdlPlatformInput, InputReplacedAfterTheWindowStartedIsTheOnlyOneRead) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    Engine engine{EngineConfig{120, 200}};
    SdlPlatform platform;
    std::string error;
    ASSERT_TRUE(platform.Start(engine, {120, 200, true, true}, error)) << error;
    auto script = std::make_unique<ScriptedInput>();
    script->Push({0.05, ScriptedEvent::Type::Down, {30.0f, 40.0f}});
    engine.input().SetBackend(std::move(script));
    bool pressed = false;
    for (int frame = 0; frame < 5; ++frame) {
        ASSERT_TRUE(platform.PumpEvents(engine));
        engine.Step(1.0 / 30);
        pressed = pressed || engine.input().current().pointerDown;
    }
    EXPECT_TRUE(pressed);
    EXPECT_EQ(engine.input().current().pointerPosition, Vector2(30.0f, 40.0f));
}

}  // namespace
}  // namespace pelmora
