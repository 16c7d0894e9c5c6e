// Templates of the road and gate objects that level records name: Road, MathGate, DualMathGate,
// MovingMathGate.
#pragma once

#include <string_view>

namespace pelmora {

class Engine;

/// Configuration of the road and gate look, as a game editor would hold it.
struct GateLook {
    float roadWidth = 5.0f;  // world units; the runner's limits stay inside it
    float roadPieceLength = 10.0f;
    float gateWidth = 2.4f;
    float gateHeight = 2.6f;
    float pairSpacing = 2.6f;  // centre to centre of a pair's two gates
    float swaySpeed = 1.6f;    // radians per second
};

class GateTemplates {
  public:
    static constexpr std::string_view kRoad = "Road";
    static constexpr std::string_view kMathGate = "MathGate";
    static constexpr std::string_view kDualMathGate = "DualMathGate";
    static constexpr std::string_view kMovingMathGate = "MovingMathGate";

    /// Registers the four templates on the engine; the level builder finds them by these names.
    static void Register(Engine& engine, const GateLook& look = {});
};

}  // namespace pelmora
