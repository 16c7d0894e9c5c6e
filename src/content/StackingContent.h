// Scene data of the stacking: the two column anchors behind the girl and the ground-following stack.
#pragma once

namespace pelmora {

struct RunnerPlayer;

/// Where the men won by love crawl, tuned for the 5-wide road and a man about a metre long.
struct StackingLook {
    float columnX = 0.7f;        // either side of the girl's line
    float firstRowZ = -1.6f;     // row 0 behind the girl
    float rowStep = -1.1f;       // each further row, along the anchors' own z
    float frontalStackZ = 1.2f;  // the ground-following stack starts ahead of her
    float frontalStackStep = 0.8f;
    int frontalCameraMin = 2;  // chain lengths the camera fraction spans
    int frontalCameraMax = 6;
};

class StackingContent {
  public:
    /// Puts the columns' manager and anchors on the girl's sideways-moving object, so the columns follow
    /// her steering, and the ground-following stack beside them. Call after the player is built.
    static void AddToPlayer(const RunnerPlayer& player, const StackingLook& look = {});
};

}  // namespace pelmora
