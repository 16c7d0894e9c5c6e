// The player hub on the player's root object; for now only the level start that the game flow calls.
#pragma once

#include "platform/Component.h"

namespace pelmora {

/// Grows with the runner, gates, girl types and the game-end entry.
class PlayerManager : public Component {
public:
    /// Called by the game flow on the first touch of a level: the girl starts walking.
    void OnLevelStart(int level);
    /// True once the level has started.
    bool levelStarted() const { return levelStarted_; }

private:
    bool levelStarted_ = false;
};

}  // namespace pelmora
