// Each query against each collider kind, the touching rule at the contact margin, and layer masks.
#include "platform/physics/PhysicsTestScene.h"

#include <gtest/gtest.h>
#include <cmath>
#include <functional>
#include <glm/gtc/quaternion.hpp>

namespace pelmora {
namespace {

using testing::FirstInSphere;
using testing::MakeCollider;

// Places default colliders at known spots and asks the static Physics functions about them:
// overlap queries that fill a caller's buffer, and casts that fill a RaycastHit. A parameterised
// fixture runs the basic geometry checks once per collider kind, which works because the three
// default shapes share the same reach along x. The plain tests below it build their own scenes for
// turned boxes, nearest hits, layers, buffer limits, triggers and degenerate casts. The queries
// take no engine argument, so an Engine has to be alive before colliders are made and while they
// are queried. Distances are chosen a little to either side of contact.
constexpr float kGap = 0.02f;  // the library's contact margin reports misses this close as contacts

class EachColliderKind : public ::testing::TestWithParam<ColliderKind> {
  protected:
    // MakeCollider is not handed an engine, so this member has to be initialised before target.
    // Members are initialised in declaration order; swapping the two would create the collider
    // before there is an engine.
    Engine engine;
    // Every default shape reaches 0.5 from its centre along x, so its surface crosses x = 0.5 here.
    Collider& target = MakeCollider(GetParam(), Vector3(0.0f));
};

TEST_P(EachColliderKind, SphereOverlapTouchesWithinTheSurfaceAndNotAtANearMiss) {
    // A sphere of radius 0.5 whose centre is 0.48 from the surface overlaps; at 0.52 it does not.
    EXPECT_EQ(FirstInSphere(Vector3(1.0f - kGap, 0, 0), 0.5f), &target);
    EXPECT_EQ(FirstInSphere(Vector3(1.0f + kGap, 0, 0), 0.5f), nullptr);
}

TEST_P(EachColliderKind, BoxOverlapTouchesWithinTheSurfaceAndNotAtANearMiss) {
    Collider* found[2] = {};
    const Vector3 half(0.5f);
    // The probe box spans x 0.48 to 1.48 here and so reaches 0.02 into the target. Centred at 1.02
    // it starts at 0.52, which leaves a gap of 0.02.
    EXPECT_EQ(Physics::OverlapBoxNonAlloc(Vector3(1.0f - kGap, 0, 0), half, found, 2), 1);
    EXPECT_EQ(found[0], &target);
    EXPECT_EQ(Physics::OverlapBoxNonAlloc(Vector3(1.0f + kGap, 0, 0), half, found, 2), 0);
}

TEST_P(EachColliderKind, OrientedBoxOverlapUsesTheBoxTurn) {
    // Turned 45 degrees about y, the box's edge reaches 0.707 towards the target instead of 0.5.
    Collider* found[2] = {};
    // Unturned, the box's near face lies at 1.19 - 0.5 = 0.69, well clear of the target's surface
    // at 0.5. Turned, its edge lies at 1.19 - 0.707 = 0.483, an overlap of 0.017. Only a query
    // that applies the rotation can tell the two calls apart.
    const Vector3 center(1.19f, 0, 0);
    const Quaternion turned = glm::angleAxis(glm::radians(45.0f), Vector3(0, 1, 0));
    EXPECT_EQ(Physics::OverlapBoxNonAlloc(center, Vector3(0.5f), found, 2), 0);
    EXPECT_EQ(Physics::OverlapBoxNonAlloc(center, Vector3(0.5f), found, 2, turned), 1);
    EXPECT_EQ(found[0], &target);
}

TEST_P(EachColliderKind, CapsuleOverlapTouchesWithinTheSurfaceAndNotAtANearMiss) {
    Collider* found[2] = {};
    // The probe capsule stands upright from y -1 to 1, so its straight side faces the target and
    // its nearest point is x - 0.5.
    auto probe = [&](float x) {
        return Physics::OverlapCapsuleNonAlloc(Vector3(x, -1, 0), Vector3(x, 1, 0), 0.5f, found, 2);
    };
    EXPECT_EQ(probe(1.0f - kGap), 1);
    EXPECT_EQ(found[0], &target);
    EXPECT_EQ(probe(1.0f + kGap), 0);
}

TEST_P(EachColliderKind, SphereCastStopsWhereTheSphereMeetsTheSurface) {
    RaycastHit hit;
    ASSERT_TRUE(Physics::SphereCast(Vector3(-5, 0, 0), 0.5f, Vector3(1, 0, 0), hit, 20.0f));
    EXPECT_EQ(hit.collider, &target);
    // The sphere's front starts at -4.5 and the surface is at -0.5, so the centre travels 4.0 and
    // stops at x = -1. The hit point lies on the surface, not at the stopped centre.
    EXPECT_NEAR(hit.distance, 4.0f, 0.01f);
    EXPECT_NEAR(hit.point.x, -0.5f, 0.01f);
    EXPECT_NEAR(hit.normal.x, -1.0f, 0.01f);
    // A limit of 3.9 ends the cast 0.1 before contact.
    EXPECT_FALSE(Physics::SphereCast(Vector3(-5, 0, 0), 0.5f, Vector3(1, 0, 0), hit, 3.9f));
}

TEST_P(EachColliderKind, RaycastStopsAtTheSurface) {
    RaycastHit hit;
    // The direction has length 2 on purpose. The distance expected below is still 4.5 world units,
    // so it must not be measured in multiples of the direction vector, which would give 2.25.
    ASSERT_TRUE(Physics::Raycast(Vector3(-5, 0, 0), Vector3(2, 0, 0), hit, 20.0f));
    EXPECT_EQ(hit.collider, &target);
    // Rounded shapes are cast iteratively, to a few thousandths.
    EXPECT_NEAR(hit.distance, 4.5f, 0.005f);
    EXPECT_NEAR(hit.point.x, -0.5f, 0.005f);
    EXPECT_NEAR(hit.normal.x, -1.0f, 0.005f);
    EXPECT_FALSE(Physics::Raycast(Vector3(-5, 0, 0), Vector3(1, 0, 0), hit, 4.4f));
    // This ray runs upwards at x = -5 and never comes nearer to the target, whatever its length.
    EXPECT_FALSE(Physics::Raycast(Vector3(-5, 0, 0), Vector3(0, 1, 0), hit, 20.0f));
}

// KindName supplies the suffix of each test's name, so it must give every kind a distinct name
// that is valid in an identifier.
INSTANTIATE_TEST_SUITE_P(PhysicsQueries, EachColliderKind,
                         ::testing::Values(ColliderKind::Box, ColliderKind::Sphere, ColliderKind::Capsule),
                         [](const auto& info) { return std::string(testing::KindName(info.param)); });

TEST(PhysicsQueries, SphereCastIgnoresCollidersOverlappingItsStart) {
    Engine engine;
    MakeCollider(ColliderKind::Box, Vector3(0.0f));
    Collider& ahead = MakeCollider(ColliderKind::Sphere, Vector3(0, 0, 5));
    RaycastHit hit;
    // The cast starts at the centre of the box, which must not be reported. The sphere ahead has
    // its near surface at z = 4.5 and the moving sphere's front starts at 0.5, so the hit is 4.0
    // away.
    ASSERT_TRUE(Physics::SphereCast(Vector3(0.0f), 0.5f, Vector3(0, 0, 1), hit, 10.0f));
    EXPECT_EQ(hit.collider, &ahead);
    EXPECT_NEAR(hit.distance, 4.0f, 0.01f);
    // A start only near the box (0.02 beyond its face) still hits it.
    RaycastHit nearStart;
    // The front of the cast sphere is at z = -0.52 and the box face at -0.5. Contacts are reported
    // at this gap, so the start must not be mistaken for an overlap and the box skipped.
    ASSERT_TRUE(Physics::SphereCast(Vector3(0, 0, -1.0f - kGap), 0.5f, Vector3(0, 0, 1), nearStart, 10.0f));
    EXPECT_NE(nearStart.collider, &ahead);
    EXPECT_NEAR(nearStart.distance, kGap, 0.01f);
}

TEST(PhysicsQueries, SphereCastMeetsTheEdgeOfATurnedBox) {
    Engine engine;
    Collider& box = MakeCollider(ColliderKind::Box, Vector3(0.0f));
    // The turn puts the corners at 0.707 along both x and z. A sphere of radius 0.5 therefore
    // touches while its path is within 0.707 + 0.5 = 1.207 of the centre line, and the last cast
    // at z = 1.22 passes by 0.013.
    box.transform().SetRotation(glm::angleAxis(glm::radians(45.0f), Vector3(0, 1, 0)));
    const float edge = std::sqrt(0.5f);  // the vertical edge faces the cast at x = -0.707
    RaycastHit hit;
    ASSERT_TRUE(Physics::SphereCast(Vector3(-5, 0, 0), 0.5f, Vector3(1, 0, 0), hit));
    EXPECT_NEAR(hit.distance, 5.0f - edge - 0.5f, 1e-3f);
    EXPECT_NEAR(hit.point.x, -edge, 1e-3f);
    EXPECT_NEAR(hit.normal.x, -1.0f, 1e-3f);
    // Passing beside the corner by more than the radius misses.
    EXPECT_FALSE(Physics::SphereCast(Vector3(-5, 0, 1.22f), 0.5f, Vector3(1, 0, 0), hit));
}

TEST(PhysicsQueries, CastsReportTheNearestOfSeveralColliders) {
    Engine engine;
    MakeCollider(ColliderKind::Box, Vector3(0, 0, 9));
    // The nearest box is made second, between the far one and the middle one, so neither the first
    // nor the last created can pass for the nearest.
    Collider& nearest = MakeCollider(ColliderKind::Box, Vector3(0, 0, 3));
    MakeCollider(ColliderKind::Box, Vector3(0, 0, 6));
    RaycastHit hit;
    ASSERT_TRUE(Physics::SphereCast(Vector3(0.0f), 0.5f, Vector3(0, 0, 1), hit));
    EXPECT_EQ(hit.collider, &nearest);
    ASSERT_TRUE(Physics::Raycast(Vector3(0.0f), Vector3(0, 0, 1), hit));
    EXPECT_EQ(hit.collider, &nearest);
    EXPECT_NEAR(hit.distance, 2.5f, 0.001f);
}

TEST(PhysicsQueries, LayerMasksSelectTheLayersEveryQuerySees) {
    Engine engine;
    Collider& onThree = MakeCollider(ColliderKind::Box, Vector3(0.0f), 3);
    Collider& onFive = MakeCollider(ColliderKind::Box, Vector3(0.0f), 5);
    Collider* found[4] = {};
    for (int mask : {1 << 3, 1 << 5}) {
        Collider* expected = mask == 1 << 3 ? &onThree : &onFive;
        ASSERT_EQ(Physics::OverlapSphereNonAlloc(Vector3(0.0f), 1.0f, found, 4, mask), 1);
        EXPECT_EQ(found[0], expected);
        ASSERT_EQ(
            Physics::OverlapBoxNonAlloc(Vector3(0.0f), Vector3(1.0f), found, 4, Quaternion(1, 0, 0, 0), mask),
            1);
        EXPECT_EQ(found[0], expected);
        ASSERT_EQ(Physics::OverlapCapsuleNonAlloc(Vector3(0, -1, 0), Vector3(0, 1, 0), 1.0f, found, 4, mask),
                  1);
        EXPECT_EQ(found[0], expected);
        RaycastHit hit;
        ASSERT_TRUE(Physics::SphereCast(Vector3(0, 0, -5), 0.5f, Vector3(0, 0, 1), hit, 10.0f, mask));
        EXPECT_EQ(hit.collider, expected);
        ASSERT_TRUE(Physics::Raycast(Vector3(0, 0, -5), Vector3(0, 0, 1), hit, 10.0f, mask));
        EXPECT_EQ(hit.collider, expected);
    }
    EXPECT_EQ(Physics::OverlapSphereNonAlloc(Vector3(0.0f), 1.0f, found, 4, 1 << 4), 0);
    EXPECT_EQ(Physics::OverlapSphereNonAlloc(Vector3(0.0f), 1.0f, found, 4, (1 << 3) | (1 << 5)), 2);
    // A mask of no layers sees nothing, even colliders right where the probe is.
    EXPECT_EQ(Physics::OverlapSphereNonAlloc(Vector3(0.0f), 1.0f, found, 4, 0), 0);
    EXPECT_EQ(Physics::OverlapBoxNonAlloc(Vector3(0.0f), Vector3(1.0f), found, 4, Quaternion(1, 0, 0, 0), 0),
              0);
    EXPECT_EQ(Physics::OverlapCapsuleNonAlloc(Vector3(0, -1, 0), Vector3(0, 1, 0), 1.0f, found, 4, 0), 0);
}

TEST(PhysicsQueries, BoxAndCapsuleOverlapsOnAMaskSeeOnlyWhatTouchesThemOnIt) {
    // A small sphere sits in a corner of both probes' bounds, clear of the probes themselves (0.24 from the
    // turned box's face, 0.09 from the capsule's side); a large box on another layer encloses them.
    const Quaternion turned = glm::angleAxis(glm::radians(45.0f), Vector3(0, 0, 1));
    const std::function<int(Collider**, int)> probes[] = {
        [&](Collider** found, int mask) {
            return Physics::OverlapBoxNonAlloc(Vector3(0.0f), Vector3(0.5f), found, 2, turned, mask);
        },
        [](Collider** found, int mask) {
            return Physics::OverlapCapsuleNonAlloc(Vector3(0, -1, 0), Vector3(0, 1, 0), 0.5f, found, 2, mask);
        },
    };
    for (const auto& probe : probes) {
        Engine engine;
        Collider& around = MakeCollider(ColliderKind::Box, Vector3(0.0f), 1);
        around.transform().SetLocalScale(Vector3(10.0f));
        Collider& corner = MakeCollider(ColliderKind::Sphere, Vector3(0.45f, 0.6f, 0.45f), 2);
        corner.transform().SetLocalScale(Vector3(0.1f));
        Collider* found[2] = {};
        EXPECT_EQ(probe(found, 1 << 3), 0);
        EXPECT_EQ(probe(found, 1 << 2), 0);
        ASSERT_EQ(probe(found, 1 << 1), 1);
        EXPECT_EQ(found[0], &around);
        corner.transform().SetPosition(Vector3(0.3f, 0.3f, 0));
        ASSERT_EQ(probe(found, 1 << 2), 1);
        EXPECT_EQ(found[0], &corner);
    }
}

TEST(PhysicsQueries, AChangedLayerIsSeenByTheNextQuery) {
    Engine engine;
    Collider& collider = MakeCollider(ColliderKind::Sphere, Vector3(0.0f), 31);
    // Layer 31 uses the sign bit of a 32-bit int, so this mask is negative and must still be
    // treated as plain bits.
    EXPECT_EQ(FirstInSphere(Vector3(0.0f), 1.0f, 1 << 31), &collider);
    // No engine step runs between this change and the queries, so they cannot rely on a frame
    // update to pick up the layer.
    collider.gameObject().SetLayer(2);
    EXPECT_EQ(FirstInSphere(Vector3(0.0f), 1.0f, 1 << 31), nullptr);
    EXPECT_EQ(FirstInSphere(Vector3(0.0f), 1.0f, 1 << 2), &collider);
}

TEST(PhysicsQueries, OverlapsFillAtMostTheBufferWithDistinctColliders) {
    Engine engine;
    for (int i = 0; i < 3; ++i) MakeCollider(ColliderKind::Box, Vector3(static_cast<float>(i) * 0.1f, 0, 0));
    Collider* found[8] = {};
    EXPECT_EQ(Physics::OverlapSphereNonAlloc(Vector3(0.0f), 2.0f, found, 8), 3);
    EXPECT_NE(found[0], found[1]);
    EXPECT_NE(found[1], found[2]);
    EXPECT_NE(found[0], found[2]);
    Collider* two[2] = {};
    // The return value is the number written, not the number overlapping: three boxes match, two
    // fit. With a capacity of 0 the result is 0.
    EXPECT_EQ(Physics::OverlapSphereNonAlloc(Vector3(0.0f), 2.0f, two, 2), 2);
    EXPECT_EQ(Physics::OverlapSphereNonAlloc(Vector3(0.0f), 2.0f, two, 0), 0);
}

TEST(PhysicsQueries, TriggersAreFoundLikeOtherColliders) {
    Engine engine;
    Collider& trigger = MakeCollider(ColliderKind::Box, Vector3(0.0f));
    trigger.SetIsTrigger(true);
    EXPECT_EQ(FirstInSphere(Vector3(0.0f), 0.5f), &trigger);
}

TEST(PhysicsQueries, CastsWithoutDirectionOrLengthFindNothing) {
    Engine engine;
    MakeCollider(ColliderKind::Box, Vector3(0.0f));
    RaycastHit hit;
    // A zero vector has no direction to normalise, so the cast must report a miss although the box
    // lies nearby.
    EXPECT_FALSE(Physics::Raycast(Vector3(0, 0, -5), Vector3(0.0f), hit));
    EXPECT_FALSE(Physics::SphereCast(Vector3(0, 0, -5), 0.5f, Vector3(0, 0, 1), hit, 0.0f));
}

}  // namespace
}  // namespace pelmora
