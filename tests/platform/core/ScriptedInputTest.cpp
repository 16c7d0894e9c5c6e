#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/headless/ScriptedInput.h"

#include "platform/core/TestComponents.h"

#include <gtest/gtest.h>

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
        return std::to_string(static_cast<int>(Input::mousePosition().x)) + "," +
               std::to_string(static_cast<int>(Input::mousePosition().y));
    }
};

TEST(ScriptedInput, ReplaysATapAndAKeyThroughTheFrameLoop) {
    std::vector<ScriptedEvent> events;
    std::string error;
    ASSERT_TRUE(ScriptedInput::Parse(R"({"t": 0.1, "type": "down", "x": 270, "y": 480}
{"t": 0.1, "type": "up", "x": 270, "y": 480}

{"t": 0.2, "type": "key", "key": "N"})",
                                     events, error))
        << error;
    Engine engine;
    engine.input().SetBackend(std::make_unique<ScriptedInput>(events));
    auto& probe = GameObject::Create("probe").AddComponent<InputProbe>();
    for (int i = 0; i < 15; ++i) engine.Step(kFrame);
    // Down and up at the same time still give a press, then a release on the next frame.
    EXPECT_EQ(probe.seen, (std::vector<std::string>{"down@270,480", "up@270,480", "N"}));
    EXPECT_EQ(Input::touchCount(), 0);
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
