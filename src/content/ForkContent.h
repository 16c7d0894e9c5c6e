// Scene data of the fork at the start of every level: the doors of every girl type on both sides, the
// two curves with their road, the carrier, and where the two road branches begin.
#pragma once

#include "flow/GirlType.h"
#include "platform/math/MathTypes.h"

#include <memory>
#include <optional>

namespace pelmora {

class Engine;
class GameObject;
class Material;
class SplineRoadDecisionController;
struct RunnerPlayer;

/// Tuned values of the fork, laid out symmetrically about world x = 0.
struct ForkLook {
    // World z of the doors, ahead of the girl's start: at the runner's 9 units a second she reaches them
    // 2 s after the tap, time to read both signs and steer to one.
    float forkZ = 18.0f;
    float curveLength = 16.0f;  // forward run of each curve, from the doors to its branch
    float curveBulge = 1.0f;    // sideways reach of each curve; small enough to keep her on screen
    float doorX = 1.3f;         // door centre, either side of the centre line
    float doorWidth = 2.4f;
    float doorHeight = 2.6f;
    float playerSpeed = 9.0f;  // along the curve: the runner's own speed, so the carry feels seamless
};

class ForkContent {
  public:
    /// The developer option of the command line: forks built from now on give this type at either door.
    static void ForceGirlType(std::optional<GirlType> type);
    /// Where both road branches begin: the end of the curves, on the centre line.
    static Vector3 BranchStart(const ForkLook& look = {});
    /// Builds the fork between the player and the branches, the road leading to it and the door signs'
    /// canvas; the branches are hidden by the fork, not destroyed. The fork's road is drawn with `road`,
    /// the surface material every road piece shares, so it takes the girl type's colours with the rest.
    static SplineRoadDecisionController& Build(Engine& engine, const RunnerPlayer& player,
                                               GameObject& leftLevel, GameObject& rightLevel,
                                               std::shared_ptr<Material> road, const ForkLook& look = {});
};

}  // namespace pelmora
