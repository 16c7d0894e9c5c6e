// The ballistic ball: held until launched, then an arc over its apex that comes down on the target.
#include "powers/BallLauncher.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

#include "TestFrames.h"

#include <gtest/gtest.h>

#include <cmath>

namespace pelmora {
namespace {

// Tests a launcher that throws a ball along an arc to a target. The scene wires a kinematic ball
// and a target together, and the tests either read the computed launch data or launch the ball and
// step the engine. Launching frees the body to move, and resetting holds it still again.
struct BallScene {
    Engine engine;
    GameObject* target = nullptr;
    GameObject* ball = nullptr;
    Rigidbody* body = nullptr;
    BallLauncher* launcher = nullptr;

    // Built as a scene is, so the launcher wakes with its body already set.
    BallScene() {
        BuildScope build(engine);
        target = &GameObject::Create("Target");
        ball = &GameObject::Create("Ball");
        ball->AddComponent<SphereCollider>();
        body = &ball->AddComponent<Rigidbody>();
        launcher = &ball->AddComponent<BallLauncher>();
        launcher->m_Rb = Ref<Rigidbody>(*body);
        launcher->m_Target = Ref<GameObject>(*target);
    }
};

// Half a second of stepping would move a free body visibly, so an unchanged height shows that the
// hold works.
TEST(BallLauncher, IsHeldInPlaceWithItsOwnGravityOffUntilLaunched) {
    BallScene scene;
    EXPECT_TRUE(scene.body->isKinematic());
    EXPECT_FALSE(scene.body->useGravity());
    test::StepSeconds(scene.engine, 0.5);
    EXPECT_FLOAT_EQ(scene.ball->transform().position().y, 0.0f);
}

struct LaunchCase {
    Vector3 target;
    Vector3 velocity;
    float time;
};

TEST(BallLauncher, LaunchDataRisesToTheApexAndComesDownOnTheTarget) {
    // Defaults h = 25, gravity = -18: up at 30 per second, 5/3 s to the apex.
    const float down5 = std::sqrt(2.0f * 30.0f / 18.0f);  // falling 30 from the apex to 5 below the start
    // The upward speed is the root of 2 * 18 * 25 = 900, so 30. A level target takes 5/3 s up and
    // 5/3 s down; sideways speed is distance over that time, so 10 and 20 units in 10/3 s give 3
    // and 6.
    const LaunchCase cases[] = {
        {{0, 0, 0}, {0, 30, 0}, 10.0f / 3.0f},
        {{10, 0, 20}, {3, 30, 6}, 10.0f / 3.0f},
        {{0, -5, 12}, {0, 30, 12.0f / (5.0f / 3.0f + down5)}, 5.0f / 3.0f + down5},
    };
    for (const LaunchCase& c : cases) {
        BallScene scene;
        scene.target->transform().SetPosition(c.target);
        const BallLauncher::LaunchData data = scene.launcher->CalculateLaunchData();
        EXPECT_NEAR(data.timeToTarget, c.time, 1e-4f);
        EXPECT_NEAR(data.initialVelocity.x, c.velocity.x, 1e-4f);
        EXPECT_NEAR(data.initialVelocity.y, c.velocity.y, 1e-4f);
        EXPECT_NEAR(data.initialVelocity.z, c.velocity.z, 1e-4f);
    }
}

// With the target at 30 and the apex at 25 the fall would be -5, and the root of a negative number
// is NaN. Callers have to expect that in place of a time.
TEST(BallLauncher, ATargetAboveTheApexHasNoRealLaunch) {
    BallScene scene;
    scene.target->transform().SetPosition({0, 30, 5});
    EXPECT_TRUE(std::isnan(scene.launcher->CalculateLaunchData().timeToTarget));
}

TEST(BallLauncher, ALaunchedBallFliesUnderItsOwnGravityAndResetHoldsItAgain) {
    BallScene scene;
    scene.target->transform().SetPosition({0, 0, 20});
    EXPECT_NEAR(scene.launcher->Launch(), 10.0f / 3.0f, 1e-4f);
    EXPECT_FALSE(scene.body->isKinematic());
    // The body's built-in gravity stays off in flight too, because the launcher applies its own;
    // both together would pull the ball down short of the target.
    EXPECT_FALSE(scene.body->useGravity());
    // Half of the 10/3 s flight, so the ball should be at height 25 and halfway to the target, at
    // z = 10. The tolerances leave room for stepping in whole frames.
    test::StepSeconds(scene.engine, 10.0 / 6.0);  // the apex
    EXPECT_NEAR(scene.ball->transform().position().y, 25.0f, 1.0f);
    EXPECT_NEAR(scene.ball->transform().position().z, 10.0f, 0.5f);
    // Called in mid-flight, so leftover speed would show: both velocities must be exactly zero.
    scene.launcher->Reset();
    EXPECT_TRUE(scene.body->isKinematic());
    EXPECT_EQ(scene.body->velocity(), Vector3(0.0f));
    EXPECT_EQ(scene.body->angularVelocity(), Vector3(0.0f));
}

}  // namespace
}  // namespace pelmora
