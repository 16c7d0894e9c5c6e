// Rays against boxes agree with the physics library's own ray test, and the nearest hit is chosen across
// boxes and rounded shapes alike.
#include "platform/bullet/BulletConvert.h"
#include "platform/physics/PhysicsTestScene.h"

#include <gtest/gtest.h>
#include <glm/gtc/quaternion.hpp>

#include <btBulletCollisionCommon.h>

namespace pelmora {
namespace {

using testing::MakeCollider;

struct LibraryHit {
    bool hit = false;
    float distance = 0;
    Vector3 point{0.0f};
    Vector3 normal{0.0f};
};

/// The library's answer for the collider alone, cast the way the engine casts.
LibraryHit LibraryRay(const Collider& collider, const Vector3& origin, const Vector3& unit, float length) {
    const ColliderShape placed = collider.worldShape();
    const std::unique_ptr<btConvexShape> shape = BuildBulletShape(placed);
    btCollisionObject object;
    object.setCollisionShape(shape.get());
    object.setWorldTransform(PoseOf(placed));
    const btVector3 from = ToBullet(origin);
    const btVector3 to = ToBullet(origin + unit * length);
    btCollisionWorld::ClosestRayResultCallback result(from, to);
    btTransform fromPose = btTransform::getIdentity();
    btTransform toPose = btTransform::getIdentity();
    fromPose.setOrigin(from);
    toPose.setOrigin(to);
    btCollisionWorld::rayTestSingle(fromPose, toPose, &object, shape.get(), object.getWorldTransform(),
                                    result);
    if (!result.hasHit()) return {};
    return {true, result.m_closestHitFraction * length, FromBullet(result.m_hitPointWorld),
            glm::normalize(FromBullet(result.m_hitNormalWorld))};
}

struct BoxRay {
    const char* name;
    Vector3 scale;
    Quaternion rotation;
    Vector3 origin;
    Vector3 direction;
};

const Quaternion kUpright(1, 0, 0, 0);
const Quaternion kTurned = glm::angleAxis(0.7f, glm::normalize(Vector3(1, 2, 0.5f)));

const BoxRay kBoxRays[] = {
    {"straight onto a face", Vector3(1.0f), kUpright, Vector3(0, 5, 0), Vector3(0, -1, 0)},
    {"slanted onto a face", Vector3(1.0f), kUpright, Vector3(-3, 4, 1), Vector3(0.6f, -0.8f, -0.1f)},
    {"from inside", Vector3(1.0f), kUpright, Vector3(0.1f, 0.2f, 0), Vector3(0, 0, 1)},
    {"from inside outwards on a slant", Vector3(1.0f), kTurned, Vector3(0.0f), Vector3(1, 1, 1)},
    {"along a face, in its plane", Vector3(1.0f), kUpright, Vector3(0.5f, 0, -5), Vector3(0, 0, 1)},
    {"along an edge", Vector3(1.0f), kUpright, Vector3(0.5f, 0.5f, -5), Vector3(0, 0, 1)},
    {"onto a corner", Vector3(1.0f), kUpright, Vector3(-5, -5, -5), Vector3(1, 1, 1)},
    {"onto an edge from the side", Vector3(1.0f), kUpright, Vector3(-5, 0.5f, -5), Vector3(1, 0, 1)},
    {"past a face, parallel", Vector3(1.0f), kUpright, Vector3(0.6f, 0, -5), Vector3(0, 0, 1)},
    {"pointing away", Vector3(1.0f), kUpright, Vector3(0, 5, 0), Vector3(0, 1, 0)},
    {"short of the box", Vector3(1.0f), kUpright, Vector3(0, 25, 0), Vector3(0, -1, 0)},
    {"turned box", Vector3(1.0f), kTurned, Vector3(-4, 1, 3), Vector3(1, -0.2f, -0.7f)},
    {"scaled road slab from above", Vector3(6, 0.4f, 300), kUpright, Vector3(1.3f, 20.2f, 117.4f),
     Vector3(0, -1, 0)},
    {"scaled and turned", Vector3(3, 0.5f, 2), kTurned, Vector3(2, 6, -3), Vector3(-0.3f, -1, 0.4f)},
};

class RayAgainstLibrary : public ::testing::TestWithParam<bool> {};

TEST_P(RayAgainstLibrary, BoxesAnswerAsTheLibraryDoes) {
    for (const BoxRay& ray : kBoxRays) {
        SCOPED_TRACE(ray.name);
        Engine engine;
        Collider& box = MakeCollider(ColliderKind::Box, Vector3(0.5f, 0.2f, 0.0f));
        box.SetIsTrigger(GetParam());  // triggers are hit like other colliders
        box.transform().SetLocalScale(ray.scale);
        box.transform().SetRotation(ray.rotation);
        const Vector3 unit = glm::normalize(ray.direction);
        constexpr float kLength = 20.0f;
        const LibraryHit expected = LibraryRay(box, ray.origin, unit, kLength);
        RaycastHit hit;
        ASSERT_EQ(Physics::Raycast(ray.origin, ray.direction, hit, kLength), expected.hit);
        if (!expected.hit) continue;
        EXPECT_EQ(hit.collider, &box);
        // The library's cast is iterative: within about a thousandth of the exact entry on a 20-unit ray,
        // and its normal leans off a face the ray meets on a slant.
        EXPECT_NEAR(hit.distance, expected.distance, 2e-3f);
        for (int i = 0; i < 3; ++i) EXPECT_NEAR(hit.point[i], expected.point[i], 2e-3f) << "point " << i;
        EXPECT_GT(glm::dot(hit.normal, expected.normal), 0.98f);
        EXPECT_NEAR(glm::length(hit.normal), 1.0f, 1e-6f);
    }
}

INSTANTIATE_TEST_SUITE_P(PhysicsQueries, RayAgainstLibrary, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Trigger" : "Solid"; });

TEST(PhysicsQueries, RaycastMeetsBoxesExactly) {
    Engine engine;
    Collider& slab = MakeCollider(ColliderKind::Box, Vector3(0, -0.5f, 50));
    slab.transform().SetLocalScale(Vector3(8, 1, 100));
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3(1.3f, 19.5f, 77.4f), Vector3(0, -1, 0), hit, 20.0f));
    EXPECT_NEAR(hit.distance, 19.5f, 1e-5f);
    EXPECT_NEAR(hit.point.y, 0.0f, 1e-5f);
    EXPECT_EQ(hit.normal, Vector3(0, 1, 0));
    // A corner met head on reports the mean of its three faces.
    ASSERT_TRUE(Physics::Raycast(Vector3(-10, -7, -6), Vector3(1, 1, 1), hit, 20.0f));
    EXPECT_NEAR(hit.distance, std::sqrt(3.0f) * 6.0f, 1e-4f);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(hit.normal[i], -1.0f / std::sqrt(3.0f), 1e-6f);
    // Rays from inside the box, or from its surface outwards, miss it.
    EXPECT_FALSE(Physics::Raycast(Vector3(0, -0.5f, 50), Vector3(0, 1, 0), hit));
    EXPECT_FALSE(Physics::Raycast(Vector3(0, 0, 50), Vector3(0, 1, 0), hit));
}

TEST(PhysicsQueries, RaycastTakesTheNearestOfBoxesAndRoundedShapes) {
    Engine engine;
    Collider& sphere = MakeCollider(ColliderKind::Sphere, Vector3(0, 0, 3));
    Collider& box = MakeCollider(ColliderKind::Box, Vector3(0, 0, 6));
    Collider& capsule = MakeCollider(ColliderKind::Capsule, Vector3(0, 0, 9));
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(Vector3(0.0f), Vector3(0, 0, 1), hit));
    EXPECT_EQ(hit.collider, &sphere);
    ASSERT_TRUE(Physics::Raycast(Vector3(0, 0, 12), Vector3(0, 0, -1), hit));
    EXPECT_EQ(hit.collider, &capsule);
    // A box in front of rounded shapes wins, whatever order the tree offers them in.
    sphere.transform().SetPosition(Vector3(0, 0, 8));
    ASSERT_TRUE(Physics::Raycast(Vector3(0.0f), Vector3(0, 0, 1), hit));
    EXPECT_EQ(hit.collider, &box);
    EXPECT_NEAR(hit.distance, 5.5f, 1e-5f);
    EXPECT_FALSE(Physics::Raycast(Vector3(0.0f), Vector3(0, 0, 1), hit, 5.4f));
}

}  // namespace
}  // namespace pelmora
