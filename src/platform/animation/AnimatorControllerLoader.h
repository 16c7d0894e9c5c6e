// Reads animation state machine data from JSON text or a file under data/.
#pragma once

#include "platform/animation/AnimatorController.h"

#include <filesystem>
#include <memory>
#include <string_view>

namespace pelmora {

/// JSON layout:
/// {"name": "Girl",
///  "parameters": [{"name": "Walk", "type": "bool"|"trigger"|"int"|"float", "default": false}],
///  "layers": [{"name": "Base", "weight": 1, "defaultState": "Idle",
///              "states": [{"name": "Idle", "clip": "Idle", "length": 1.2, "loop": true, "speed": 1,
///                          "events": [{"time": 0.4, "function": "Hit", "int": 0, "float": 0, "string": ""}],
///                          "transitions": [{"to": "Run", "hasExitTime": false, "exitTime": 1, "offset": 0,
///                                           "duration": 0.2, "fixedDuration": true,
///                                           "conditions": [{"parameter": "Walk", "mode": "if"}]}]}],
///              "anyState": [{"to": "Die", "canTransitionToSelf": false, "conditions": [...]}]}]}
/// "clip" names the model's clip the state plays (its length then comes from the clip); event times are
/// normalised over the clip. "duration" crossfades over seconds, or over cycles of the source state when
/// "fixedDuration" is false.
/// Condition modes: "if", "ifNot", "equals", "notEqual", "greater", "less" (with "threshold").
/// Absent members keep their defaults, unknown ones are ignored.
class AnimatorControllerLoader {
  public:
    /// The resolved controller, or null (with a log line naming sourceName) when the text is not valid JSON.
    static std::shared_ptr<AnimatorController> FromJson(std::string_view text, std::string_view sourceName);
    /// Reads a file; a relative path is taken under the shipped data folder. Null (logged) when unreadable.
    static std::shared_ptr<AnimatorController> LoadFile(const std::filesystem::path& path);
    /// A shipped controller by resource path ("Animations/Girl" is data/Animations/Girl.json), read once
    /// per file and shared by every caller after; null (logged) when missing or not valid JSON.
    static std::shared_ptr<AnimatorController> Load(std::string_view path);
};

}  // namespace pelmora
