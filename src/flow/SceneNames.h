// The game scenes by name; a scene is loaded by its member's name.
#pragma once

#include <string_view>

namespace pelmora {

enum class SceneNames : int { Dev = 0 };

/// The member name, which is the scene's name ("Dev").
constexpr std::string_view SceneName(SceneNames scene) {
    switch (scene) {
        case SceneNames::Dev:
            return "Dev";
    }
    return "";
}

}  // namespace pelmora
