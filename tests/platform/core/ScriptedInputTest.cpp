#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/headless/ScriptedInput.h"

#include "platform/core/TestComponents.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace pelmora {
namespace {

using test::kFrame;

/// Notes what the game code sees of the pointer and keys each frame.
class InputProbe : public Component {
  public:
    std::vector<std::string> seen;
    void Update() override {
        if (Input::GetMouseButtonDown(0)) seen.push_back("down@" + Where());
        if (Input::GetMouseButtonUp(0)) seen.push_back("up@" + Where());
        if (Input::GetKeyDown(KeyCode::N)) seen.push_back("N");
    }

  private:
    static std::string Where() {
        // Casting to int keeps decimals out of the text, so positions can be compared as plain
        // strings such as "270,480".
        return std::to_string(static_cast<int>(Input::mousePosition().x)) + "," +
               std::to_string(static_cast<int>(Input::mousePosition().y));
    }
};

TEST(ScriptedInput, ReplaysATapAndAKeyThroughTheFrameLoop) {
    std::vector<ScriptedEvent> events;
    std::string error;
    // The blank line between the events is deliberate: the parser has to skip it without reporting
    // an error.
    ASSERT_TRUE(ScriptedInput::Parse(R"({"t": 0.1, "type": "down", "x": 270, "y": 480}
{"t": 0.1, "type": "up", "x": 270, "y": 480}

{"t": 0.2, "type": "key", "key": "N"})",
                                     events, error))
        << error;
    Engine engine;
    engine.input().SetBackend(std::make_unique<ScriptedInput>(events));
    auto& probe = GameObject::Create("probe").AddComponent<InputProbe>();
    // Fifteen frames cover 0.25 s, enough to pass the last event at 0.2 s.
    for (int i = 0; i < 15; ++i) engine.Step(kFrame);
    // Down and up at the same time still give a press, then a release on the next frame.
    EXPECT_EQ(probe.seen, (std::vector<std::string>{"down@270,480", "up@270,480", "N"}));
    EXPECT_EQ(Input::touchCount(), 0);
}

// A bot pushes taps a little ahead of play for hours: played events must not pile up, and every one
// still plays in order.
TEST(ScriptedInput, EventsPushedAheadOfPlayAreHeldOnlyUntilTheyPlay) {
    Engine engine;
    auto input = std::make_unique<ScriptedInput>();
    ScriptedInput& script = *input;
    engine.input().SetBackend(std::move(input));
    auto& probe = GameObject::Create("probe").AddComponent<InputProbe>();
    size_t mostHeld = 0;
    for (int frame = 0; frame < 6000; ++frame) {
        if (frame % 10 == 0) {
            const double t = (frame + 30) * kFrame;
            const float x = static_cast<float>(frame / 10);
            script.Push({t, ScriptedEvent::Type::Down, {x, 1}, KeyCode::None});
            script.Push({t + 2 * kFrame, ScriptedEvent::Type::Up, {x, 1}, KeyCode::None});
        }
        engine.Step(kFrame);
        mostHeld = std::max(mostHeld, script.heldEvents());
    }
    EXPECT_LT(mostHeld, 200u);               // 6 taps ahead of play, never the 1,200 pushed
    ASSERT_GE(probe.seen.size(), 2u * 597);  // every tap due by the last frame
    for (int tap : {0, 300, 596}) EXPECT_EQ(probe.seen[2 * tap], "down@" + std::to_string(tap) + ",1");
}

// What game code sees of a held key and of a controller, frame by frame.
class HeldProbe : public Component {
  public:
    std::vector<std::string> seen;
    void Update() override {
        std::string frame;
        if (Input::GetKeyDown(KeyCode::LeftArrow)) frame += "press ";
        if (Input::GetKey(KeyCode::LeftArrow)) frame += "held ";
        if (Input::GetKeyUp(KeyCode::LeftArrow)) frame += "release ";
        if (Input::GetGamepadButtonDown(GamepadButton::A)) frame += "A ";
        if (Input::GetGamepadAxis(GamepadAxis::LeftX) != 0.0f) frame += "stick ";
        if (Input::gamepadLost()) frame += "lost ";
        if (!frame.empty()) seen.push_back(frame);
    }
};

TEST(ScriptedInput, HeldKeysAndControllerEventsPlayThroughTheFrameLoop) {
    std::vector<ScriptedEvent> events;
    std::string error;
    ASSERT_TRUE(ScriptedInput::Parse(R"({"t": 0.1, "type": "key", "key": "Left", "down": true}
{"t": 0.13, "type": "key", "key": "LeftArrow", "down": false}
{"t": 0.2, "type": "key", "key": "Left"}
{"t": 0.3, "type": "gamepad", "button": "A", "down": true}
{"t": 0.32, "type": "gamepad", "axis": "LeftX", "value": -0.5}
{"t": 0.34, "type": "gamepad", "connected": false})",
                                     events, error))
        << error;
    Engine engine;
    engine.input().SetBackend(std::make_unique<ScriptedInput>(events));
    auto& probe = GameObject::Create("probe").AddComponent<HeldProbe>();
    for (int i = 0; i < 30; ++i) engine.Step(kFrame);
    // Held over two frames, then released; a key without "down" is a press of one frame.
    EXPECT_EQ(probe.seen, (std::vector<std::string>{"press held ", "held ", "release ", "press held ",
                                                    "release ", "A ", "stick ", "lost "}));
    EXPECT_FALSE(Input::gamepadConnected());
}

TEST(ScriptedInput, MalformedLinesAreReportedWithTheirLineNumber) {
    const std::pair<std::string, std::string> cases[] = {
        {"{\"t\": 1, \"type\": \"down\", \"x\": 1, \"y\": 2}\nnot json", "line 2: not valid JSON"},
        {"{\"type\": \"down\", \"x\": 1, \"y\": 2}", "line 1: \"t\" must be a number"},
        {"{\"t\": -1, \"type\": \"up\", \"x\": 1, \"y\": 2}", "line 1: \"t\" must be a number"},
        {"{\"t\": 1, \"type\": \"swipe\"}", "line 1: \"type\" must be"},
        {"{\"t\": 1, \"type\": \"key\", \"key\": \"Hyper\"}", "line 1: unknown key \"Hyper\""},
        {"{\"t\": 1, \"type\": \"move\", \"x\": 1}", "line 1: a pointer event needs"},
        {"{\"t\": 1, \"type\": \"down\", \"x\": 1e39, \"y\": 2}", "line 1: a pointer event needs"},
        {"{\"t\": 1, \"type\": \"move\", \"x\": 1, \"y\": -1e300}", "line 1: a pointer event needs"},
        {"[1, 2]", "line 1: expected a JSON object"},
        {"{\"t\": 1, \"type\": \"key\", \"key\": \"Left\", \"down\": 1}",
         "line 1: \"down\" must be true or false"},
        {"{\"t\": 1, \"type\": \"gamepad\", \"button\": \"A\"}", "line 1: a button event needs \"down\""},
        {"{\"t\": 1, \"type\": \"gamepad\", \"button\": \"Z\", \"down\": true}",
         "line 1: unknown controller button"},
        {"{\"t\": 1, \"type\": \"gamepad\", \"axis\": \"LeftX\", \"value\": 2}",
         "line 1: an axis event needs"},
        {"{\"t\": 1, \"type\": \"gamepad\"}", "line 1: a controller event needs"},
        {std::string(500000, '[') + std::string(500000, ']'), "line 1: not valid JSON (nested deeper than"},
    };
    for (const auto& [text, expected] : cases) {
        std::vector<ScriptedEvent> events;
        std::string error;
        EXPECT_FALSE(ScriptedInput::Parse(text, events, error)) << text.substr(0, 60);
        EXPECT_NE(error.find(expected), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace pelmora
