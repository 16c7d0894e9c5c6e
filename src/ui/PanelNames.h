// The named panels of the interface.
#pragma once

#include <string_view>

namespace pelmora {

enum class PanelNames : int { MainMenu = 0, InGame = 1, GameWin = 2, GameLose = 3, LoadingScreen = 4 };

/// The member name as text ("GameWin").
constexpr std::string_view PanelNameText(PanelNames name) {
    switch (name) {
        case PanelNames::MainMenu:
            return "MainMenu";
        case PanelNames::InGame:
            return "InGame";
        case PanelNames::GameWin:
            return "GameWin";
        case PanelNames::GameLose:
            return "GameLose";
        case PanelNames::LoadingScreen:
            return "LoadingScreen";
    }
    return "";
}

}  // namespace pelmora
