// One record per level played, for the balancing tool and anyone counting levels: --plays-out.
#pragma once

#include "content/StateReport.h"

#include <fstream>
#include <optional>
#include <string>

namespace pelmora {

class Engine;

/// Watches the level's life after every frame: its start (the first touch), the fork passed, the entry
/// onto the game-end road and the moment its end is decided. At that moment it writes one JSON line
/// (when given a file): the level, girl type, the years at the fork, at the game-end entry and at the
/// end, the zone reached and the road's zone count, men hit, dollars, multiplied coins, won or lost,
/// the seconds from start to end and on the road up to its decided end, and the player's coins,
/// upgrades and packs claimed.
class PlayRecorder {
  public:
    /// `state` gives the values (as the state file names them) and must outlive the recorder.
    explicit PlayRecorder(const StateReport& state);
    /// Opens (truncates) the file the records go to; false when it can't be written.
    bool WriteTo(const std::string& path);
    void FrameEnded(Engine& engine);
    /// Levels whose end has been decided so far.
    int decided() const { return decided_; }

  private:
    void Decide(Engine& engine, double now);

    const StateReport& state_;
    std::ofstream out_;
    int decided_ = 0;
    bool started_ = false;
    bool over_ = false;
    double startedAt_ = 0.0;
    std::optional<double> roadAt_;
    std::optional<double> roadEndAt_;
    std::optional<int> forkYear_;
    std::optional<int> roadYear_;
};

}  // namespace pelmora
