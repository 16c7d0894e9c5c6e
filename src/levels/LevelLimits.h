// The largest counts a level may ask for. The game builds no more than these (saying so) and the level
// checker refuses a level past them, so a level that passes the checker plays as written.
#pragma once

namespace pelmora {

struct LevelLimits {
    /// Records in one level's gameObjects; the shipped levels hold up to about 120.
    static constexpr int kMaxRecords = 2000;
    /// Men ("KissableDude" records) in one level; the shipped levels place up to about 90. Each man is a
    /// skinned model with physics, so thousands would take seconds a frame.
    static constexpr int kMaxMen = 500;
    /// Zones of one game-end road (gameEndMultiplierCount); the shipped levels use 2 to 14.
    static constexpr int kMaxGameEndZones = 100;
};

}  // namespace pelmora
