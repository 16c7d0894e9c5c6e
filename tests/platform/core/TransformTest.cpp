#include "platform/core/Engine.h"
#include "platform/math/Quat.h"

#include "TestMath.h"

#include <gtest/gtest.h>

namespace pelmora {
namespace {

// Transform maths goes through matrices, so it gets a looser tolerance than the raw helpers.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
    test::ExpectNear(actual, expected, tolerance);
}

class TransformTest : public ::testing::Test {
  protected:
    // Must exist before Make is called, since the objects are created in it. Google Test builds a
    // new fixture for each test, so no objects carry over.
    Engine engine;
    Transform& Make(const char* name, Transform* parent = nullptr) {
        return GameObject::Create(name, parent).transform();
    }
};

TEST_F(TransformTest, WorldPlacementComposesParentPositionRotationAndScale) {
    Transform& parent = Make("parent");
    parent.SetLocalPosition({10, 0, 0});
    parent.SetLocalRotation(Quat::Euler(0, 90, 0));
    parent.SetLocalScale(Vector3(2.0f));
    Transform& child = Make("child", &parent);
    child.SetLocalPosition({0, 0, 1});
    // Yaw of +90 turns forward (+z) into right (+x); the parent's scale doubles the offset.
    ExpectNear(child.position(), {12, 0, 0});
    ExpectNear(child.forward(), {1, 0, 0});
    ExpectNear(child.lossyScale(), {2, 2, 2});
    ExpectNear(child.InverseTransformPoint(child.position()), {0, 0, 0});
    ExpectNear(parent.InverseTransformPoint({12, 0, 0}), {0, 0, 1});
    // The same maths backwards: the offset from the parent is (0, 0, 4), undoing the yaw turns it
    // into (-4, 0, 0), and dividing by the scale of 2 gives (-2, 0, 0).
    child.SetPosition({10, 0, 4});
    ExpectNear(child.localPosition(), {-2, 0, 0});
}

TEST_F(TransformTest, MovingAParentMovesTheCachedWorldPlacementOfItsChildren) {
    Transform& parent = Make("parent");
    Transform& child = Make("child", &parent);
    Transform& grandChild = Make("grandChild", &child);
    grandChild.SetLocalPosition({0, 1, 0});
    // This read comes before the parent moves on purpose: a world placement cached here would be
    // out of date by the next check.
    ExpectNear(grandChild.position(), {0, 1, 0});
    parent.SetLocalPosition({0, 0, 5});
    ExpectNear(grandChild.position(), {0, 1, 5});
    child.SetLocalPosition({1, 0, 0});
    // Two ancestors change with no read in between, and the grandchild has to pick up both moves.
    parent.SetLocalPosition({0, 0, 6});
    ExpectNear(grandChild.position(), {1, 1, 6});
}

TEST_F(TransformTest, WorldToLocalFollowsEveryChangeAboveEvenUnderShear) {
    // A turned child of a non-uniformly scaled parent is sheared in the world: no rotation-and-scale
    // shortcut holds there, and each change above must reach the inverse the queries use.
    Transform& top = Make("top");
    Transform& middle = Make("middle", &top);
    middle.SetLocalRotation(Quat::Euler(0, 0, 45));
    Transform& leaf = Make("leaf", &middle);
    Transform& mover = Make("mover", &leaf);
    const Vector3 point(1, 2, 3);
    const auto expectConsistent = [&](const char* step) {
        SCOPED_TRACE(step);
        ExpectNear(leaf.InverseTransformPoint(leaf.TransformPoint(point)), point);
        mover.SetPosition({4, -1, 2});
        ExpectNear(mover.position(), {4, -1, 2});
    };
    expectConsistent("first query");
    top.SetLocalScale({1, 3, 0.5f});
    expectConsistent("top scaled non-uniformly");
    top.SetLocalPosition({5, 0, -2});
    expectConsistent("top moved");
    middle.SetLocalRotation(Quat::Euler(30, 0, 60));
    expectConsistent("middle turned");
    leaf.SetLocalScale({2, 1, 1});
    expectConsistent("leaf scaled");
    mover.SetParent(&middle, true);
    ExpectNear(middle.InverseTransformPoint(middle.TransformPoint(point)), point);
}

TEST_F(TransformTest, SetParentKeepsTheWorldPlacementOrTheLocalOne) {
    Transform& parent = Make("parent");
    parent.SetPosition({5, 0, 0});
    parent.SetRotation(Quat::Euler(0, 180, 0));
    Transform& a = Make("a");
    a.SetPosition({6, 0, 0});
    a.SetParent(&parent, true);
    ExpectNear(a.position(), {6, 0, 0});
    // The parent's half turn flips x: the world offset 6 - 5 = 1 becomes -1 locally. For b, which
    // keeps its local position, the same flip gives 5 - 1 = 4 in the world.
    ExpectNear(a.localPosition(), {-1, 0, 0});
    Transform& b = Make("b");
    b.SetLocalPosition({1, 0, 0});
    b.SetParent(&parent, false);
    ExpectNear(b.localPosition(), {1, 0, 0});
    ExpectNear(b.position(), {4, 0, 0});
    b.SetParent(nullptr, true);
    ExpectNear(b.position(), {4, 0, 0});
}

TEST_F(TransformTest, ChildrenKeepTheirOrderAndSearchIsDepthFirst) {
    Transform& root = Make("root");
    Transform& first = Make("first", &root);
    Transform& second = Make("second", &root);
    Transform& deep = Make("bone", &first);
    Transform& shallow = Make("bone", &second);
    EXPECT_EQ(root.GetChild(0), &first);
    EXPECT_EQ(root.GetChild(1), &second);
    EXPECT_EQ(root.GetChild(2), nullptr);
    // Depth first: the bone under the first child wins over the one under the second.
    EXPECT_EQ(root.FindInChildren("bone"), &deep);
    EXPECT_EQ(root.Find("second/bone"), &shallow);
    // Find follows a path from the direct children and does not search deeper, so a bare "bone"
    // fails here although FindInChildren finds one.
    EXPECT_EQ(root.Find("bone"), nullptr);
    second.SetAsFirstSibling();
    EXPECT_EQ(root.GetChild(0), &second);
    // Sibling order decides the search, so moving second to the front changes which bone is found
    // first.
    EXPECT_EQ(root.FindInChildren("bone"), &shallow);
    EXPECT_EQ(first.GetSiblingIndex(), 1);
}

TEST_F(TransformTest, ReparentingUnderADescendantIsRefused) {
    Transform& root = Make("root");
    Transform& child = Make("child", &root);
    // Accepting this would make the two transforms each other's parent, a loop with no root. The
    // call leaves both links as they were.
    root.SetParent(&child);
    EXPECT_EQ(root.parent(), nullptr);
    EXPECT_EQ(child.parent(), &root);
}

TEST(EulerAngles, AreAppliedAboutZThenXThenY) {
    // z first: roll 90 turns right (+x) into up (+y); then pitch 90 turns up into forward (+z);
    // then yaw 90 turns forward into right (+x). Any other order ends elsewhere.
    const Quaternion q = Quat::Euler(90, 90, 90);
    // Right becomes up after the roll, forward after the pitch and right again after the yaw, so
    // it ends where it began.
    ExpectNear(q * Vector3(1, 0, 0), {1, 0, 0});
    ExpectNear(q * Vector3(0, 1, 0), {0, 0, 1});  // up: left after the roll, forward after the yaw
    ExpectNear(Quat::Euler(90, 0, 0) * Vector3(0, 0, 1), {0, -1, 0});
    ExpectNear(Quat::Euler(0, 90, 0) * Vector3(0, 0, 1), {1, 0, 0});
    ExpectNear(Quat::Euler(0, 0, 90) * Vector3(1, 0, 0), {0, 1, 0});
}

TEST(EulerAngles, RoundTripIntoTheRangeZeroTo360) {
    const Vector3 cases[] = {{10, 20, 30}, {-30, 200, -45}, {80, 0, 170}, {0, 359, 1}};
    for (const Vector3& degrees : cases) {
        const Vector3 back = Quat::ToEuler(Quat::Euler(degrees));
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(back[i], 0.0f);
            EXPECT_LT(back[i], 360.0f);
        }
        const Quaternion a = Quat::Euler(degrees);
        const Quaternion b = Quat::Euler(back);
        EXPECT_NEAR(std::abs(glm::dot(a, b)), 1.0f, 1e-5f)
            << degrees.x << "," << degrees.y << "," << degrees.z;
    }
}

}  // namespace
}  // namespace pelmora
