// The fork at the start of every level: two doors offering girl types, the entry probe, the choice, and
// the carry along a curve into the chosen road branch.
#pragma once

#include "flow/GirlType.h"
#include "flow/GirlTypeToGO.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/math/MathTypes.h"

#include <array>
#include <optional>
#include <memory>
#include <vector>

namespace pelmora {

class Collider;
class GameObject;
class Material;
class MeshRenderer;
class PathFollower;
class RunnerPlayerController;
class Spline;
class Transform;

/// Laid out symmetrically about world x = 0: the girl's side is the sign of her shape's world x, the
/// centre line counting as right. Waiting (probe on) -> carrying (probe off) -> done (runner back).
class SplineRoadDecisionController : public Component {
  public:
    /// Entry box probe: centre in the fork's local space, half extents oriented like the fork.
    Vector3 boxCastCenter{0.0f, 1.0f, 0.0f};
    Vector3 boxCastHalfSize{2.5f, 1.0f, 0.25f};
    int boxCastLayer = 0;  ///< mask of the girl's shape layer
    Ref<Spline> leftSpline;
    Ref<Spline> rightSpline;
    float playerSpeed = 9.0f;  ///< along the curve, world units per second
    GirlType leftGirlType = GirlType::Princess;
    GirlType rightGirlType = GirlType::Warrior;
    /// Developer option: when set, either door makes her this type (the doors still show their own).
    std::optional<GirlType> forcedGirlType;
    Ref<GameObject> leftLevel;
    Ref<GameObject> rightLevel;
    // The movee, the player root and the carrier, found at entry: held by their objects, so a handle
    // never outlives what it names.
    Ref<GameObject> horiontalMoveeTransform;
    Ref<GameObject> playerManagerTransform;
    Ref<GameObject> temporaryPlayerParentTransform;
    Ref<RunnerPlayerController> runnerPlayerController;
    bool isSplineSet = false;
    GirlTypeToGO leftDoorDictionary;
    GirlTypeToGO rightDoorDictionary;
    std::vector<Ref<MeshRenderer>> leftDoorRenderers;
    std::vector<Ref<MeshRenderer>> rightDoorRenderers;
    std::shared_ptr<Material> doorTransparentMaterial;
    std::array<Collider*, 1> colliders{};
    Vector3 tempSplineSample{0.0f};
    Ref<GameObject> temporaryPlayerParent;
    Ref<PathFollower> temporaryPlayerParentSplineFollower;

    /// Chooses the two offered types for the current level and unlocked packs and shows their doors.
    void SetupDoorTypes();
    /// The unlocked types in enumeration order minus `exclusions`, entry ((level mod n) + lvlOffset) mod n.
    GirlType GetGirlFromAvailableCharacters(const std::vector<GirlType>& exclusions, int lvlOffset) const;
    /// Puts the player (the shape object's parent) on the carrier, which follows the curve of her side.
    void SetSplineFollower(GameObject& playerShape);
    /// Hands the player back to the runner where the carrier stopped.
    void OnSplineFollowerEndReached(double percent);
    /// Stops the carry where the player is now (the level ended under her); she is not handed back.
    void StopCarry();
    /// Fades the chosen side's door and hides the other side's branch.
    void MakeDoorMaterialTransparent(bool isleft);

  protected:
    void FixedUpdate() override;
    void OnDestroy() override;

  private:
    void ProbeEntry();
    void ShowDoors();
};

}  // namespace pelmora
