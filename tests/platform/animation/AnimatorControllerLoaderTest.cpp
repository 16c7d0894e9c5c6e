// State machine files read from their tokens in place give what the parsed document gives.
#include "platform/animation/AnimatorControllerLoader.h"

#include "platform/core/LogCapture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace pelmora {
namespace {

// Every field the file sets, in order, so two controllers compare as text.
std::string Describe(const AnimatorController* c) {
    if (!c) return "null";
    std::ostringstream out;
    const auto transition = [&](const AnimatorTransition& t) {
        out << " ->" << t.destination << ' ' << t.hasExitTime << ' ' << t.exitTime << ' ' << t.offset << ' '
            << t.duration << ' ' << t.fixedDuration << ' ' << t.canTransitionToSelf << ' '
            << t.destinationIndex;
        for (const auto& k : t.conditions)
            out << " [" << k.parameter << ' ' << static_cast<int>(k.mode) << ' ' << k.threshold << ' '
                << k.parameterIndex << ']';
    };
    out.precision(9);
    out << c->name;
    for (const auto& p : c->parameters)
        out << "\nP " << p.name << ' ' << static_cast<int>(p.type) << ' ' << p.defaultFloat << ' '
            << p.defaultInt << ' ' << p.defaultBool;
    for (const auto& l : c->layers) {
        out << "\nL " << l.name << ' ' << l.defaultWeight << ' ' << l.defaultState << ' '
            << l.defaultStateIndex;
        for (const auto& s : l.states) {
            out << "\nS " << s.name << ' ' << s.clip << ' ' << s.length << ' ' << s.loop << ' ' << s.speed;
            for (const auto& e : s.events)
                out << " {" << e.normalizedTime << ' ' << e.functionName << ' ' << e.intParameter << ' '
                    << e.floatParameter << ' ' << e.stringParameter << '}';
            for (const auto& t : s.transitions) transition(t);
        }
        for (const auto& t : l.anyStateTransitions) transition(t);
    }
    return out.str();
}

std::string Messages(const LogCapture& logs) {
    std::string all;
    for (const LogLine& line : logs.Lines()) all += line.message + "\n";
    return all;
}

// The same text with an escaped member in front, which only the document way reads.
std::string DocumentWay(const std::string& text) {
    return "{\"\\u005f\": 0, " + text.substr(text.find('{') + 1);
}

TEST(AnimatorControllerLoader, PlainTextReadsAsTheDocumentReadsIt) {
    std::vector<std::string> texts = {R"({"parameters": [{"name": "Speed", "type": "float", "default": 3},
        {"name": "Count", "type": "int", "default": 1e300}, {"name": "Low", "type": "int", "default": -7.9},
        {"name": "On", "type": "bool", "default": 1}, {"name": "Odd", "type": "colour"}, 5, null,
        {"name": "Twice", "type": "int", "default": 1, "default": 2}],
      "layers": [{"name": "Base", "weight": "heavy", "defaultState": "Run", "unknown": {"deep": [1, [2, {}]]},
        "states": [{"name": "Idle", "length": 2, "loop": true, "speed": null,
                    "events": [{"time": 0.75, "function": "Hit", "int": 4000000000, "float": -0.1, "string": "x"},
                               {"time": 0.25}, "not an event"],
                    "transitions": [{"to": "Run", "hasExitTime": true, "exitTime": 0.9, "duration": 0.25,
                                     "fixedDuration": false,
                                     "conditions": [{"parameter": "Speed", "mode": "greater", "threshold": 0.1},
                                                    {"parameter": "On", "mode": "sideways"}, []]}]},
                   {"name": "Run", "clip": "Run", "transitions": {"to": "Idle"}}],
        "anyState": [{"to": "Idle", "canTransitionToSelf": true, "conditions": [{"parameter": "Count",
                      "mode": "equals", "threshold": 2}]}]}, "flat"]})"};
    for (const auto& file : std::filesystem::directory_iterator(PELMORA_SOURCE_DATA_DIR "/Animations")) {
        if (file.path().extension() != ".json") continue;
        std::ifstream in(file.path());
        texts.push_back(std::string(std::istreambuf_iterator<char>(in), {}));
    }
    for (const std::string& text : texts) {
        std::string lines[2];
        std::shared_ptr<AnimatorController> read[2];
        for (int way = 0; way < 2; ++way) {
            LogCapture logs;
            read[way] = AnimatorControllerLoader::FromJson(way == 0 ? text : DocumentWay(text), "test");
            lines[way] = Messages(logs);
        }
        ASSERT_NE(read[0], nullptr);
        EXPECT_EQ(Describe(read[0].get()), Describe(read[1].get())) << text.substr(0, 80);
        EXPECT_EQ(lines[0], lines[1]);
    }
}

TEST(AnimatorControllerLoader, TextThatIsNoObjectLeavesTheAnimatorWithoutAStateMachine) {
    const std::string deep = "{\"name\": " + std::string(500000, '[') + std::string(500000, ']') + "}";
    for (const std::string& text : {std::string("[1, 2]"), std::string("{\"name\": \"Girl\","), std::string(),
                                    std::string("\"Girl\""), deep}) {
        LogCapture logs;
        EXPECT_EQ(AnimatorControllerLoader::FromJson(text, "Broken.json"), nullptr) << text.substr(0, 60);
        EXPECT_TRUE(
            logs.Contains(LogLevel::Error, "Animator controller Broken.json is not a valid JSON object"));
    }
}

}  // namespace
}  // namespace pelmora
