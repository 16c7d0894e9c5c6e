// The two columns of men won by love that crawl after the girl for the rest of the level.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/math/MathTypes.h"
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
    /// Moves and turns man i towards his slot behind the anchor of his column.
    void FollowSlot(StackedMan& man, const Column& column, int row, float turn);
};

}  // namespace pelmora
