// Which multiplier zone a run reaches on a level's game-end road, from its years at the entry.
#pragma once

#include "content/GameEndContent.h"
#include "levels/LevelObjectData.h"

#include <memory>
#include <vector>

namespace pelmora {

class Engine;

/// The zones a best run (every obstacle dodged) and a worst run (every obstacle met) reach.
struct ZoneReach {
    int count = 0;  ///< the road's zones
    int best = 0;
    int worst = 0;
};

/// Builds each level's road with the game's own templates (so its obstacles are the ones the road
/// builds, for one draw of identifiers) and runs the girl up it frame by frame at 60 frames a second,
/// at the default game-end speed and drain.
class GameEndReach {
  public:
    explicit GameEndReach(const GameEndLook& look = {});
    ~GameEndReach();
    GameEndReach(const GameEndReach&) = delete;
    GameEndReach& operator=(const GameEndReach&) = delete;

    ZoneReach Reach(const LevelObjectData& gameEnd, int bestYear, int worstYear) const;
    /// The zone where `year` runs out (or the last zone), meeting the obstacle amount of each zone in
    /// `obstacles` (zone 1 first; 0 for none); `count` zones of `zoneLength` units.
    static int ZoneReached(int year, int count, const std::vector<int>& obstacles, float zoneLength);

  private:
    std::vector<int> BuildObstacles(const LevelObjectData& gameEnd, int& count) const;

    GameEndLook look_;
    std::unique_ptr<Engine> engine_;
};

}  // namespace pelmora
