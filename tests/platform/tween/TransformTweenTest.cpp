// Transform tweens: moves, Euler and quaternion turns, look-at, scale, jump and punch.
#include "TweenTestFixture.h"
#include "TestMath.h"

#include "platform/core/GameObject.h"
#include "platform/math/Quat.h"

namespace pelmora {
namespace {

class TransformTween : public TweenTest {
  protected:
    // The base class is built before this member, so the engine already exists when the object is
    // created.
    Transform& node = GameObject::Create("node").transform();
};

// Tweened placements are sampled at frame steps, so a looser tolerance than the maths tests.
void ExpectVector(const Vector3& actual, const Vector3& expected, float tolerance = 1e-3f) {
    test::ExpectNear(actual, expected, tolerance);
}

TEST_F(TransformTween, LocalMoveFollowsTheParent) {
    Transform& parent = GameObject::Create("parent").transform();
    parent.SetPosition(Vector3(10, 0, 0));
    // With false the node keeps its local position of 0 and starts at the parent. If its world
    // position were kept, local x would start at -10 and world x would read 5 half way.
    node.SetParent(&parent, false);
    Tweens::DOLocalMove(node, Vector3(0, 0, 4), 1.0f)->SetEase(Ease::Linear);
    Run(0.5);
    ExpectVector(node.position(), Vector3(10, 0, 2), 1e-2f);
}

TEST_F(TransformTween, FastRotateTakesTheShorterWayAndBeyond360Spins) {
    Tweens::DORotate(node, Vector3(0, 270, 0), 1.0f)->SetEase(Ease::Linear);
    Run(0.5);
    EXPECT_NEAR(Quat::ToEuler(node.rotation()).y, 315.0f, 0.5f);  // -45: the short way to -90

    Transform& bus = GameObject::Create("bus").transform();
    // A full turn ends where it began, so the shorter way would be no turn at all. This mode keeps
    // the 360 degrees, and the quarter and three-quarter points show the spin.
    Tweens::DORotate(bus, Vector3(0, 360, 0), 1.0f, RotateMode::FastBeyond360)
        ->SetRelative()
        ->SetEase(Ease::Linear);
    Run(0.25);
    EXPECT_NEAR(Quat::ToEuler(bus.rotation()).y, 90.0f, 0.5f);
    Run(0.5);
    EXPECT_NEAR(Quat::ToEuler(bus.rotation()).y, 270.0f, 0.5f);
}

TEST_F(TransformTween, RotateQuaternionEndsOnTheMarkersRotation) {
    const Quaternion marker = Quat::Euler(0, 90, 0);
    Tweens::DORotateQuaternion(node, marker, 0.5f);
    Run(0.6);
    // A quaternion and its negative describe the same rotation, so the dot product may be 1 or -1.
    EXPECT_NEAR(std::fabs(glm::dot(node.rotation(), marker)), 1.0f, 1e-5f);
}

TEST_F(TransformTween, LookAtEndsFacingThePoint) {
    node.SetPosition(Vector3(1, 0, 1));
    Tweens::DOLookAt(node, Vector3(5, 0, 1), 0.5f);
    Run(0.6);
    // The target lies 4 units along x from the node, so the unit direction is (1, 0, 0).
    ExpectVector(node.forward(), Vector3(1, 0, 0));
}

TEST_F(TransformTween, UniformScaleTweenScalesEveryAxis) {
    Tweens::DOScale(node, 0.0f, 1.0f)->SetEase(Ease::Linear);
    Run(0.75);
    // The single end value applies to all three axes: from 1 to 0, three quarters through, leaves
    // 0.25.
    ExpectVector(node.localScale(), Vector3(0.25f), 1e-2f);
}

TEST_F(TransformTween, JumpHopsToItsHeightHalfWayAndLandsOnTheEnd) {
    node.SetPosition(Vector3(0, 1, 0));
    // One hop of height 2. The height is added to the straight line and is gone again at the end,
    // so the node lands on y = 3.
    Tweens::DOJump(node, Vector3(4, 3, 0), 2.0f, 1, 1.0f)->SetEase(Ease::Linear);
    Run(0.5);
    ExpectVector(node.position(), Vector3(2, 2 + 2, 0), 1e-2f);  // straight line at 2, plus the hop's peak
    Run(0.6);
    ExpectVector(node.position(), Vector3(4, 3, 0));
}

TEST_F(TransformTween, SeveralJumpsTouchTheLineBetweenHops) {
    // Two hops share the second, half a second each. Each reaches the full height: the first peaks
    // at 0.25 and is back on the line at 0.5.
    Tweens::DOJump(node, Vector3(4, 0, 0), 1.0f, 2, 1.0f)->SetEase(Ease::Linear);
    Run(0.25);
    EXPECT_NEAR(node.position().y, 1.0f, 1e-2f);
    Run(0.25);
    EXPECT_NEAR(node.position().y, 0.0f, 1e-2f);
}

TEST_F(TransformTween, PunchScaleSwingsAndReturnsToTheStart) {
    node.SetLocalScale(Vector3(1.0f));
    float largest = 1.0f;
    // The largest scale is collected on every update, so the test does not depend on when the
    // swing peaks.
    Tweens::DOPunchScale(node, Vector3(0.5f), 0.5f)->OnUpdate([this, &largest] {
        largest = std::max(largest, node.localScale().x);
    });
    Run(0.6);
    // A loose bound: it asks for a clear swing towards 1.5, not for an exact peak.
    EXPECT_GT(largest, 1.2f);
    ExpectVector(node.localScale(), Vector3(1.0f));
}

}  // namespace
}  // namespace pelmora
