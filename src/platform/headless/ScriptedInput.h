// Input replayed from a JSON Lines script (tests and --input-script).
#pragma once

#include "platform/input/Input.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pelmora {

/// One scripted event; times are unscaled seconds since start, positions window pixels (origin bottom left).
struct ScriptedEvent {
    enum class Type { Down, Move, Up, Key, Gamepad };
    double t = 0.0;
    Type type = Type::Move;
    Vector2 position{0.0f};
    KeyCode key = KeyCode::None;
    /// Keys and controller buttons: held from here on (true) or let go (false). A key event without it is
    /// a press of one frame.
    std::optional<bool> down{};
    /// Controller events: a button, or else an axis and its value, or else a plug (connected true) or an
    /// unplug (false). A button or axis event also plugs the controller in.
    GamepadButton button = GamepadButton::Count;
    GamepadAxis axis = GamepadAxis::Count;
    float value = 0.0f;
    std::optional<bool> connected{};
};

/// Plays events whose time has come. At most one press or release takes effect per frame, so a tap
/// whose down and up fall into the same frame is still seen as a press followed by a release.
class ScriptedInput : public InputBackend {
  public:
    ScriptedInput() = default;
    explicit ScriptedInput(std::vector<ScriptedEvent> events);

    /// Parses a script: one JSON object a line, blank lines allowed. False with "line N: reason".
    static bool Parse(std::string_view text, std::vector<ScriptedEvent>& events, std::string& error);
    /// The largest script read: about a million events, days of play.
    static constexpr std::uintmax_t kMaxScriptBytes = std::uintmax_t{64} << 20;
    /// Parse on a file; a FIFO, device or folder is refused, and so is a file over kMaxScriptBytes.
    static bool LoadFile(const std::filesystem::path& path, std::vector<ScriptedEvent>& events,
                         std::string& error);

    /// Adds events (kept in time order; equal times keep their order). For tests and bots.
    void Push(const ScriptedEvent& event);
    void Poll(double unscaledTime, InputFrame& frame) override;
    bool finished() const { return next_ >= events_.size(); }
    /// Events held: those still to come and at most as many played ones, which are dropped as play goes
    /// on, so a bot pushing events for hours holds only what lies ahead.
    size_t heldEvents() const { return events_.size(); }

  private:
    void DropPlayed();
    void PlayKey(const ScriptedEvent& e, InputFrame& frame);
    static void PlayGamepad(const ScriptedEvent& e, GamepadFrame& pad);
    std::vector<ScriptedEvent> events_;
    size_t next_ = 0;
    std::vector<KeyCode> heldThisFrame_;
};

}  // namespace pelmora
