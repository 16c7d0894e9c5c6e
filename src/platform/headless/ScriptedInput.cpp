#include "platform/headless/ScriptedInput.h"

#include "platform/storage/JsonRecords.h"
#include "platform/storage/PersistentFiles.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>

namespace pelmora {
namespace {

bool ParseType(const std::string& text, ScriptedEvent::Type& type) {
    if (text == "down")
        type = ScriptedEvent::Type::Down;
    else if (text == "move")
        type = ScriptedEvent::Type::Move;
    else if (text == "up")
        type = ScriptedEvent::Type::Up;
    else if (text == "key")
        type = ScriptedEvent::Type::Key;
    else if (text == "gamepad")
        type = ScriptedEvent::Type::Gamepad;
    else
        return false;
    return true;
}

// JSON numbers may lie past the float range (1e39 becomes infinity as a float, then NaN in positions).
bool IsPosition(const nlohmann::json& value) {
    // Compared as a double, before any narrowing: 1e39 is above the float maximum of about 3.4e38
    // and is refused.
    return value.is_number() && std::abs(value.get<double>()) <= std::numeric_limits<float>::max();
}

// "down" is optional for keys (a press of one frame) and needed for controller buttons.
std::string ParseDown(const nlohmann::json& j, ScriptedEvent& event, bool needed) {
    if (!j.contains("down")) return needed ? "a button event needs \"down\": true or false" : "";
    if (!j["down"].is_boolean()) return "\"down\" must be true or false";
    event.down = j["down"].get<bool>();
    return {};
}

std::string ParseKey(const nlohmann::json& j, ScriptedEvent& event) {
    if (!j.contains("key") || !j["key"].is_string())
        return "a key event needs \"key\" (for example \"Space\")";
    const auto key = KeyCodeFromName(j["key"].get<std::string>());
    if (!key) return "unknown key \"" + j["key"].get<std::string>() + "\"";
    event.key = *key;
    return ParseDown(j, event, false);
}

std::string ParseGamepad(const nlohmann::json& j, ScriptedEvent& event) {
    if (j.contains("button")) {
        const auto button =
            j["button"].is_string() ? GamepadButtonFromName(j["button"].get<std::string>()) : std::nullopt;
        if (!button) return "unknown controller button " + j["button"].dump();
        event.button = *button;
        return ParseDown(j, event, true);
    }
    if (j.contains("axis")) {
        const auto axis =
            j["axis"].is_string() ? GamepadAxisFromName(j["axis"].get<std::string>()) : std::nullopt;
        if (!axis) return "unknown controller axis " + j["axis"].dump() + " (\"LeftX\" or \"LeftY\")";
        if (!j.contains("value") || !j["value"].is_number() || std::abs(j["value"].get<double>()) > 1.0)
            return "an axis event needs a \"value\" from -1 to 1";
        event.axis = *axis;
        event.value = j["value"].get<float>();
        return {};
    }
    if (j.contains("connected") && j["connected"].is_boolean()) {
        event.connected = j["connected"].get<bool>();
        return {};
    }
    return "a controller event needs \"button\", \"axis\" or \"connected\"";
}

// Reads one line's object into an event; returns an empty string or the reason it is invalid.
std::string ParseEvent(const nlohmann::json& j, ScriptedEvent& event) {
    if (!j.is_object()) return "expected a JSON object";
    if (!j.contains("t") || !j["t"].is_number() || j["t"].get<double>() < 0.0)
        return "\"t\" must be a number >= 0";
    event.t = j["t"].get<double>();
    if (!j.contains("type") || !j["type"].is_string() ||
        !ParseType(j["type"].get<std::string>(), event.type)) {
        return "\"type\" must be \"down\", \"move\", \"up\", \"key\" or \"gamepad\"";
    }
    if (event.type == ScriptedEvent::Type::Key) return ParseKey(j, event);
    if (event.type == ScriptedEvent::Type::Gamepad) return ParseGamepad(j, event);
    if (!j.contains("x") || !IsPosition(j["x"]) || !j.contains("y") || !IsPosition(j["y"])) {
        return "a pointer event needs numbers \"x\" and \"y\" within the float range";
    }
    event.position = {j["x"].get<float>(), j["y"].get<float>()};
    return {};
}

bool ChangesPointer(const ScriptedEvent& e) {
    return e.type == ScriptedEvent::Type::Down || e.type == ScriptedEvent::Type::Up;
}

}  // namespace

ScriptedInput::ScriptedInput(std::vector<ScriptedEvent> events) : events_(std::move(events)) {
    // A stable sort keeps script order for equal times, so a down and an up at the same t stay in
    // that order.
    std::stable_sort(events_.begin(), events_.end(), [](const auto& a, const auto& b) { return a.t < b.t; });
    heldThisFrame_.reserve(8);
}

bool ScriptedInput::Parse(std::string_view text, std::vector<ScriptedEvent>& events, std::string& error) {
    std::istringstream in{std::string(text)};
    std::string line;
    int lineNumber = 0;
    while (std::getline(in, line)) {
        ++lineNumber;
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        std::string problem;
        const std::optional<nlohmann::json> j = JsonRecords::ParseText(line, problem);
        ScriptedEvent event;
        std::string reason = !j ? "not valid JSON (" + problem + ")" : ParseEvent(*j, event);
        if (!reason.empty()) {
            error = "line " + std::to_string(lineNumber) + ": " + reason;
            return false;
        }
        events.push_back(event);
    }
    return true;
}

bool ScriptedInput::LoadFile(const std::filesystem::path& path, std::vector<ScriptedEvent>& events,
                             std::string& error) {
    const std::optional<std::string> text = PersistentFiles::ReadRegularText(path, kMaxScriptBytes, error);
    if (!text) return false;
    if (!Parse(*text, events, error)) {
        error = path.string() + ", " + error;
        return false;
    }
    return true;
}

void ScriptedInput::Push(const ScriptedEvent& event) {
    // The search starts at next_, so a late event is never inserted among those already played.
    // With waiting times 2, 3, 3, a new event at 3 goes last.
    auto at = std::upper_bound(events_.begin() + static_cast<long>(next_), events_.end(), event.t,
                               [](double t, const ScriptedEvent& e) { return t < e.t; });
    events_.insert(at, event);
}

// Erasing the played front once it is half of what is held keeps the cost per event constant.
void ScriptedInput::DropPlayed() {
    constexpr size_t kFewEvents = 64;
    if (next_ < kFewEvents || next_ * 2 < events_.size()) return;
    events_.erase(events_.begin(), events_.begin() + static_cast<long>(next_));
    next_ = 0;
}

void ScriptedInput::PlayKey(const ScriptedEvent& e, InputFrame& frame) {
    const auto index = static_cast<size_t>(e.key);
    const bool wasHeld = frame.keysHeld[index];
    const bool down = e.down.value_or(true);
    frame.keysHeld[index] = down;
    if (down && !wasHeld) frame.keysPressed[index] = true;
    if (!down && wasHeld) frame.keysReleased[index] = true;
    if (!e.down) heldThisFrame_.push_back(e.key);
}

void ScriptedInput::PlayGamepad(const ScriptedEvent& e, GamepadFrame& pad) {
    if (e.connected == false) {
        pad.lost = pad.connected;
        pad = GamepadFrame{.connected = false, .lost = pad.lost};
        return;
    }
    pad.connected = true;
    if (e.button != GamepadButton::Count) {
        const auto index = static_cast<size_t>(e.button);
        const bool down = e.down.value_or(true);
        if (down && !pad.buttonsHeld[index]) pad.buttonsPressed[index] = true;
        pad.buttonsHeld[index] = down;
    } else if (e.axis != GamepadAxis::Count) {
        pad.axes[static_cast<size_t>(e.axis)] = e.value;
    }
}

void ScriptedInput::Poll(double unscaledTime, InputFrame& frame) {
    // Keys pressed for one frame come up in the next.
    for (KeyCode key : heldThisFrame_) {
        frame.keysReleased[static_cast<size_t>(key)] = frame.keysHeld[static_cast<size_t>(key)];
        frame.keysHeld[static_cast<size_t>(key)] = false;
    }
    heldThisFrame_.clear();
    bool pointerChanged = false;
    // A small tolerance so that an event at exactly a frame's time lands in that frame.
    while (next_ < events_.size() && events_[next_].t <= unscaledTime + 1e-9) {
        const ScriptedEvent& e = events_[next_];
        if (ChangesPointer(e) && pointerChanged) break;  // the next press or release waits a frame
        ++next_;
        switch (e.type) {
            case ScriptedEvent::Type::Down:
            case ScriptedEvent::Type::Up:
                pointerChanged = frame.pointerDown != (e.type == ScriptedEvent::Type::Down);
                frame.pointerDown = e.type == ScriptedEvent::Type::Down;
                frame.pointerPosition = e.position;
                break;
            case ScriptedEvent::Type::Move:
                frame.pointerPosition = e.position;
                break;
            case ScriptedEvent::Type::Key:
                PlayKey(e, frame);
                break;
            case ScriptedEvent::Type::Gamepad:
                PlayGamepad(e, frame.gamepad);
                break;
        }
    }
    DropPlayed();
}

}  // namespace pelmora
