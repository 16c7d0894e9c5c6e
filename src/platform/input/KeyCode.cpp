#include "platform/input/KeyCode.h"

#include <array>
#include <utility>

namespace pelmora {
namespace {

constexpr std::array<std::string_view, static_cast<size_t>(KeyCode::Count)> kNames = {
    "None",       "A",       "B",         "C",          "D",       "E",         "F",      "G",
    "H",          "I",       "J",         "K",          "L",       "M",         "N",      "O",
    "P",          "Q",       "R",         "S",          "T",       "U",         "V",      "W",
    "X",          "Y",       "Z",         "Alpha0",     "Alpha1",  "Alpha2",    "Alpha3", "Alpha4",
    "Alpha5",     "Alpha6",  "Alpha7",    "Alpha8",     "Alpha9",  "Space",     "Return", "Escape",
    "Backspace",  "Tab",     "LeftArrow", "RightArrow", "UpArrow", "DownArrow", "F11",    "LeftShift",
    "RightShift", "LeftAlt", "RightAlt"};

// The shorter names people write in scripts.
constexpr std::pair<std::string_view, KeyCode> kAliases[] = {{"Left", KeyCode::LeftArrow},
                                                             {"Right", KeyCode::RightArrow},
                                                             {"Up", KeyCode::UpArrow},
                                                             {"Down", KeyCode::DownArrow},
                                                             {"Enter", KeyCode::Return}};

}  // namespace

std::optional<KeyCode> KeyCodeFromName(std::string_view name) {
    for (size_t i = 1; i < kNames.size(); ++i) {
        if (kNames[i] == name) return static_cast<KeyCode>(i);
    }
    for (const auto& [alias, key] : kAliases) {
        if (alias == name) return key;
    }
    return std::nullopt;
}

}  // namespace pelmora
