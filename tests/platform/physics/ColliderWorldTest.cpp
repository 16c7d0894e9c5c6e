// Which colliders the world sees (enabled, active, not removed) and that it sees them where they are now.
#include "platform/physics/PhysicsTestScene.h"

#include "platform/physics/Rigidbody.h"

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>

#include <vector>

namespace pelmora {
namespace {

using testing::FirstInSphere;
using testing::MakeCollider;

constexpr double kFrame = 1.0 / 60.0;

TEST(ColliderWorld, DisabledCollidersAreNotFoundUntilEnabledAgain) {
    Engine engine;
    Collider& collider = MakeCollider(ColliderKind::Box, Vector3(0.0f));
    collider.SetEnabled(false);
    EXPECT_EQ(FirstInSphere(Vector3(0.0f), 1.0f), nullptr);
    RaycastHit hit;
    // The ray starts at z = -5 and runs through the origin, so it would hit the box if the box
    // were still seen. The overlap, the ray and the swept sphere are separate queries, and all of
    // them have to skip a disabled collider.
    EXPECT_FALSE(Physics::Raycast(Vector3(0, 0, -5), Vector3(0, 0, 1), hit));
    EXPECT_FALSE(Physics::SphereCast(Vector3(0, 0, -5), 0.5f, Vector3(0, 0, 1), hit));
    collider.SetEnabled(true);
    EXPECT_EQ(FirstInSphere(Vector3(0.0f), 1.0f), &collider);
}

TEST(ColliderWorld, CollidersOfInactiveObjectsAndTheirChildrenAreNotFound) {
    Engine engine;
    Collider& parentShape = MakeCollider(ColliderKind::Box, Vector3(0.0f));
    Collider& childShape = MakeCollider(ColliderKind::Sphere, Vector3(0, 0, 5));
    childShape.transform().SetParent(&parentShape.transform());
    // Only the parent is switched off. The child is looked for at its own place, five units away,
    // so its absence must come from the parent's state.
    parentShape.gameObject().SetActive(false);
    EXPECT_EQ(FirstInSphere(Vector3(0.0f), 1.0f), nullptr);
    EXPECT_EQ(FirstInSphere(Vector3(0, 0, 5), 1.0f), nullptr);
    parentShape.gameObject().SetActive(true);
    EXPECT_EQ(FirstInSphere(Vector3(0, 0, 5), 1.0f), &childShape);
}

TEST(ColliderWorld, RemovedCollidersVanishAtTheEndOfTheFrame) {
    Engine engine;
    Collider& onObject = MakeCollider(ColliderKind::Box, Vector3(0.0f));
    Collider& asComponent = MakeCollider(ColliderKind::Box, Vector3(0, 0, 5));
    engine.Destroy(onObject.gameObject());
    // Here only the component is destroyed and its object stays, while the line above destroys a
    // whole object. Both ways have to take the collider out.
    engine.Destroy(asComponent);
    EXPECT_EQ(FirstInSphere(Vector3(0.0f), 1.0f), &onObject);  // removal waits for the end of the frame
    engine.Step(kFrame);
    EXPECT_EQ(FirstInSphere(Vector3(0.0f), 1.0f), nullptr);
    EXPECT_EQ(FirstInSphere(Vector3(0, 0, 5), 1.0f), nullptr);
    RaycastHit hit;
    // The ray along z passes through both former places, so one miss confirms that neither is
    // left.
    EXPECT_FALSE(Physics::Raycast(Vector3(0, 0, -5), Vector3(0, 0, 1), hit));
}

TEST(ColliderWorld, AMovedObjectIsFoundWhereItIsNowWithoutAnySync) {
    Engine engine;
    Collider& collider = MakeCollider(ColliderKind::Sphere, Vector3(0.0f));
    // This query makes the world take in the sphere at the origin, so the moves below have an old
    // place to leave behind.
    EXPECT_EQ(FirstInSphere(Vector3(0.0f), 0.5f), &collider);
    // Two moves between queries: the second one comes while the transform is still marked as moved.
    collider.transform().SetPosition(Vector3(50, 0, 0));
    collider.transform().SetPosition(Vector3(100, 0, 0));
    // The old place must be empty as well; finding the collider only at the new one would not rule
    // out a stale copy.
    EXPECT_EQ(FirstInSphere(Vector3(0.0f), 0.5f), nullptr);
    EXPECT_EQ(FirstInSphere(Vector3(100, 0, 0), 0.5f), &collider);
    collider.transform().Translate(Vector3(0, 0, 10), Space::World);
    RaycastHit hit;
    // After the step of 10 along z the sphere is centred at (100, 0, 10), and the ray drops onto
    // it from ten units above.
    ASSERT_TRUE(Physics::Raycast(Vector3(100, 10, 10), Vector3(0, -1, 0), hit));
    EXPECT_EQ(hit.collider, &collider);
}

TEST(ColliderWorld, ARoadBuiltInOrderIsFoundAfterRemovalsAndMovesBeforeItsFirstQuery) {
    Engine engine;
    std::vector<Collider*> road;
    // Boxes stand 2 apart, so a query of radius 0.5 at one centre does not reach the neighbours,
    // and a gap reads as null instead of finding the next box.
    for (int i = 0; i < 40; ++i) road.push_back(&MakeCollider(ColliderKind::Box, Vector3(0, 0, 2.0f * i)));
    // These removals and the move below come before any query, while the new colliders may still
    // be waiting to be taken in. The ends and one in the middle are chosen.
    road[0]->SetEnabled(false);
    road[17]->SetEnabled(false);
    road[39]->SetEnabled(false);
    road[5]->transform().SetPosition(Vector3(20, 0, 0));
    for (int i = 0; i < 40; ++i) {
        const bool gone = i == 0 || i == 17 || i == 39 || i == 5;
        EXPECT_EQ(FirstInSphere(Vector3(0, 0, 2.0f * i), 0.5f), gone ? nullptr : road[static_cast<size_t>(i)])
            << "collider " << i;
    }
    EXPECT_EQ(FirstInSphere(Vector3(20, 0, 0), 0.5f), road[5]);
    RaycastHit hit;
    // The cast starts at z = 33, between box 16 at 32 and the disabled 17 at 34, and goes forward.
    // The next box is 18 at z = 36, well within the distance of 10.
    ASSERT_TRUE(Physics::SphereCast(Vector3(0, 0, 33), 0.25f, Vector3(0, 0, 1), hit, 10.0f));
    EXPECT_EQ(hit.collider, road[18]);  // 17 was taken out before it reached the world
}

TEST(ColliderWorld, AChildColliderFollowsItsMovingAndTurningParent) {
    Engine engine;
    GameObject& parent = GameObject::Create("runner");
    Collider& child = MakeCollider(ColliderKind::Box, Vector3(0.0f));
    // Passing false keeps the child's local values instead of its world placement. The local
    // position is set right after, so the child sits 10 ahead of the parent.
    child.transform().SetParent(&parent.transform(), false);
    child.transform().SetLocalPosition(Vector3(0, 0, 10));
    EXPECT_EQ(FirstInSphere(Vector3(0, 0, 10), 0.2f), &child);
    for (int frame = 1; frame <= 30; ++frame) {
        // The parent advances 2 each frame and the child stays 10 ahead: in frame 1 they are at z
        // = 2 and 12, in frame 30 at 60 and 70.
        parent.transform().SetPosition(Vector3(0, 0, 2.0f * static_cast<float>(frame)));
        engine.Step(kFrame);
        EXPECT_EQ(FirstInSphere(Vector3(0, 0, 10 + 2.0f * static_cast<float>(frame)), 0.2f), &child);
    }
    EXPECT_EQ(FirstInSphere(Vector3(0, 0, 10), 0.2f), nullptr);
    // A quarter turn about y carries the child from local +z to world +x of the parent.
    parent.transform().SetRotation(glm::angleAxis(glm::radians(90.0f), Vector3(0, 1, 0)));
    // The parent stands at z = 60, and the turn swings the child's offset of 10 from z to x, which
    // gives (10, 0, 60).
    EXPECT_EQ(FirstInSphere(Vector3(10, 0, 60), 0.2f), &child);
}

TEST(ColliderWorld, SizeCentreAndScaleChangesAreSeenByTheNextQuery) {
    Engine engine;
    auto& box = static_cast<BoxCollider&>(MakeCollider(ColliderKind::Box, Vector3(0.0f)));
    // The probe lies outside the box at first, and each of the three changes brings it inside:
    // size 5 reaches 2.5 from the centre, scale 6 on a unit box reaches 3, and moving the centre
    // puts the box right on the probe.
    const Vector3 probe(2.5f, 0, 0);
    EXPECT_EQ(FirstInSphere(probe, 0.1f), nullptr);
    box.SetSize(Vector3(5, 1, 1));
    EXPECT_EQ(FirstInSphere(probe, 0.1f), &box);
    // Back to unit size, so that the next hit can only come from the scale.
    box.SetSize(Vector3(1.0f));
    box.transform().SetLocalScale(Vector3(6, 1, 1));
    EXPECT_EQ(FirstInSphere(probe, 0.1f), &box);
    box.transform().SetLocalScale(Vector3(1.0f));
    box.SetCenter(Vector3(2.5f, 0, 0));
    EXPECT_EQ(FirstInSphere(probe, 0.1f), &box);
    // A unit box centred at x = 2.5 spans 2 to 3, so the origin is free again.
    EXPECT_EQ(FirstInSphere(Vector3(0.0f), 0.1f), nullptr);
    EXPECT_NEAR(box.bounds().center.x, 2.5f, 1e-5f);
    EXPECT_NEAR(box.bounds().extents.x, 0.5f, 1e-5f);
}

TEST(ColliderWorld, CapsuleDirectionAndScaleShapeTheCapsule) {
    Engine engine;
    auto& capsule = static_cast<CapsuleCollider&>(MakeCollider(ColliderKind::Capsule, Vector3(0.0f)));
    EXPECT_EQ(FirstInSphere(Vector3(0, 0.9f, 0), 0.05f), &capsule);
    // Axis 2 is z. The capsule lies down, so the point at 0.9 up is free and the same distance
    // along z is covered.
    capsule.SetDirection(2);
    EXPECT_EQ(FirstInSphere(Vector3(0, 0.9f, 0), 0.05f), nullptr);
    EXPECT_EQ(FirstInSphere(Vector3(0, 0, 0.9f), 0.05f), &capsule);
    // The radius grows with the larger cross axis, the length with the capsule's own axis.
    capsule.transform().SetLocalScale(Vector3(2, 1, 3));
    // Of the cross axes x and y the larger scale is 2, which widens the radius enough to cover 0.9
    // on x. Along z the reach of 1 becomes 3, so 2.9 is inside and 3.1 is outside even with the
    // query's own radius of 0.05.
    EXPECT_EQ(FirstInSphere(Vector3(0.9f, 0, 0), 0.05f), &capsule);
    EXPECT_EQ(FirstInSphere(Vector3(0, 0, 2.9f), 0.05f), &capsule);
    EXPECT_EQ(FirstInSphere(Vector3(0, 0, 3.1f), 0.05f), nullptr);
}

TEST(ColliderWorld, SeveralCollidersOnOneObjectAllFollowIt) {
    Engine engine;
    GameObject& object = GameObject::Create("gate");
    auto& box = object.AddComponent<BoxCollider>();
    auto& sphere = object.AddComponent<SphereCollider>();
    // The offset keeps the two shapes apart, so a query at either place can find only one of them.
    sphere.SetCenter(Vector3(0, 5, 0));
    object.transform().SetPosition(Vector3(20, 0, 0));
    EXPECT_EQ(FirstInSphere(Vector3(20, 0, 0), 0.1f), &box);
    EXPECT_EQ(FirstInSphere(Vector3(20, 5, 0), 0.1f), &sphere);
    box.SetEnabled(false);
    // Moving the object after the box was disabled must not bring the box back, while the sphere
    // still has to follow.
    object.transform().SetPosition(Vector3(40, 0, 0));
    EXPECT_EQ(FirstInSphere(Vector3(40, 5, 0), 0.1f), &sphere);
    EXPECT_EQ(FirstInSphere(Vector3(40, 0, 0), 0.1f), nullptr);
}

TEST(ColliderWorld, ACollidersAttachedRigidbodyIsFoundOnItsObjectOrAbove) {
    Engine engine;
    GameObject& ball = GameObject::Create("ball");
    auto& body = ball.AddComponent<Rigidbody>();
    Collider& child = MakeCollider(ColliderKind::Sphere, Vector3(0.0f));
    child.transform().SetParent(&ball.transform());
    // The child has no body of its own, so the search climbs to the parent. A collider with none
    // on its object or above gives null.
    EXPECT_EQ(child.attachedRigidbody(), &body);
    EXPECT_EQ(MakeCollider(ColliderKind::Box, Vector3(0.0f)).attachedRigidbody(), nullptr);
}

}  // namespace
}  // namespace pelmora
