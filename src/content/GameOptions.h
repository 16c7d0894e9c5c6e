// What the game content is installed with: the part of the command line the game itself reads.
#pragma once

#include "flow/GirlType.h"

#include <optional>
#include <string>

namespace pelmora {

struct GameOptions {
    std::string remoteConfig;  ///< remote settings file; empty: the data folder's, if present
    std::string eventsOut;     ///< analytics events file; empty: the data folder's
    std::string ads = "fill";  ///< what the ads stand-in answers: fill, nofill, fail or close
    /// Developer option: every door of the fork makes her this type.
    std::optional<GirlType> girlType;
    /// Developer option: the level to play, in place of the saved one.
    std::optional<int> startLevel;
    int fps = 60;  ///< frames a second: the headless frame step, the windowed cap
    /// The keyboard and controller controls and the pause card. The bot plays without them, through the
    /// pointer alone, so its runs neither pause nor change when they come.
    bool desktopControls = true;
};

}  // namespace pelmora
