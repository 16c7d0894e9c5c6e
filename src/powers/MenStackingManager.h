// The two columns of men won by love that crawl after the girl for the rest of the level.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/math/MathTypes.h"
#include "platform/math/Vec3.h"
#include "powers/StackedMan.h"

#include <vector>

namespace pelmora {

/// On the player rig (the object tagged "Player" or an ancestor). Men join in the order they are
/// added, alternating left and right, one row further back every two men.
class MenStackingManager : public Component {
  public:
    /// Anchors of the left and right columns; row 0 sits on them.
    Ref<GameObject> stackLeftFollow;
    Ref<GameObject> stackRightFollow;
    /// Step from one row to the next, in the anchor's local space.
    Vector3 offset{0.0f, 0.0f, -1.0f};
    /// In the order the men were added; men are never taken out.
    std::vector<StackedMan> stackedMen;
    Vector3 lerpTargetPosition{0.0f};
    Vector3 stackedManTempPosition{0.0f};
    /// Smooth time of a man gliding to his slot, seconds.
    float smoothDampConstant = 0.125f;
    /// True until StopFollow; the men then stay where they are.
    bool canFollow = true;

    /// Appends the man at the end of the columns.
    void AddStackee(Transform& man);
    /// Stops the columns for good.
    void StopFollow();
    /// Men in the columns whose objects are still in the scene.
    int FollowingCount() const;

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;

  private:
    /// What every man of one column needs from its anchor in a frame, read once for all of them.
    struct Column {
        const Matrix4x4* anchorWorld;
        Quaternion look;
    };
    /// What is the same for every man in a frame: the glide's step, the turn, and the world-to-local
    /// mapping of the men's parent (they normally share one), kept while that parent stays where it is.
    struct FrameStep {
        Vec3::DampStep glide;
        float turn;
        const Transform* parent = nullptr;
        unsigned parentVersion = 0;
        Matrix4x4 parentToLocal{1.0f};
        Quaternion parentInverseRotation{1, 0, 0, 0};
    };
    /// Moves and turns man i towards his slot behind the anchor of his column.
    void FollowSlot(StackedMan& man, const Column& column, int row, FrameStep& frame);
    /// Writes his new world placement as local values, through the parent mapping kept in `frame`.
    static void Place(Transform& man, const Vector3& position, const Quaternion& rotation, FrameStep& frame);
};

}  // namespace pelmora
