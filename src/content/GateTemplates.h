// Templates of the road and gate objects that level records name: Road, MathGate, DualMathGate,
// MovingMathGate.
#pragma once

#include "levels/LevelRecordNames.h"
#include "platform/math/MathTypes.h"
#include "platform/render/Mesh.h"

#include <memory>
#include <string_view>

namespace pelmora {

class Engine;
class GameObject;
class Material;
class Transform;

/// Configuration of the road and gate look, as a game editor would hold it.
struct GateLook {
    float roadWidth = 5.0f;  // world units; the runner's limits stay inside it
    float roadPieceLength = 10.0f;
    float gateWidth = 2.4f;
    float gateHeight = 2.6f;
    float pairSpacing = 2.6f;  // centre to centre of a pair's two gates
    float swaySpeed = 1.6f;    // radians per second

    /// Width of the lens and of the shape the player hub's probe finds: the posts stand outside it.
    float shapeWidth() const { return gateWidth - 0.2f; }
};

/// The two materials every road piece shares: recolouring one recolours the whole road.
struct RoadMaterials {
    std::shared_ptr<Material> mainRoad;  // the surface
    std::shared_ptr<Material> sideRoad;  // the kerbs on both sides
};

class GateTemplates {
  public:
    static constexpr std::string_view kRoad = LevelRecordNames::kRoad;
    static constexpr std::string_view kMathGate = LevelRecordNames::kMathGate;
    static constexpr std::string_view kDualMathGate = LevelRecordNames::kDualMathGate;
    static constexpr std::string_view kMovingMathGate = LevelRecordNames::kMovingMathGate;

    /// Registers the four templates on the engine; the level builder finds them by these names. Returns
    /// the road materials their road pieces share.
    static RoadMaterials Register(Engine& engine, const GateLook& look = {});
    /// A greybox part: a primitive drawn with the material, placed and sized under parent.
    static GameObject& Shape(const char* name, PrimitiveType type, const Vector3& position,
                             const Vector3& scale, std::shared_ptr<Material> material, Transform& parent);
};

}  // namespace pelmora
