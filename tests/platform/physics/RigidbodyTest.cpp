// Rigid bodies in the fixed step: gravity, the force modes, torque, kinematic bodies, moves, interpolation.
#include "platform/physics/PhysicsTestScene.h"

#include "platform/physics/Rigidbody.h"

#include <gtest/gtest.h>

namespace pelmora {
namespace {

using testing::FirstInSphere;

// Drives one rigid body through whole engine frames and compares its velocity and pose with values
// worked out by hand. Frames as long as this constant make one fixed step each, so a step count
// translates directly into simulated time. Velocity is set through forces or setters, the step
// integrates it into the body's pose, and the transform then shows that pose, blended when
// interpolation is on. The interpolation test uses shorter frames to separate the two.
constexpr double kFixedStep = 0.02;

// The engine comes first because the object and its body are created inside it. The body has no
// collider unless a test adds one.
struct BodyScene {
    Engine engine;
    GameObject& object = GameObject::Create("ball");
    Rigidbody& body = object.AddComponent<Rigidbody>();

    void Steps(int count) {
        for (int i = 0; i < count; ++i) engine.Step(kFixedStep);
    }
};

TEST(Rigidbody, ABodyFallsUnderGravityInTheFixedStep) {
    BodyScene scene;
    scene.object.AddComponent<SphereCollider>();
    scene.Steps(50);  // one second
    // Gravity adds 9.81 * 0.02 = 0.1962 per step, and fifty steps make 9.81. The position uses the
    // already updated velocity: 0.1962 * 0.02 * (1 + 2 + ... + 50) = 5.003.
    EXPECT_NEAR(scene.body.velocity().y, -9.81f, 1e-3f);
    // Semi-implicit steps of 0.02 s land slightly below the exact 4.905.
    EXPECT_NEAR(scene.object.transform().position().y, -5.0f, 0.01f);
    EXPECT_EQ(scene.object.transform().position().x, 0.0f);
    // Its collider fell with it.
    EXPECT_NE(FirstInSphere(Vector3(0, -5.0f, 0), 0.1f), nullptr);
    EXPECT_EQ(FirstInSphere(Vector3(0.0f), 0.1f), nullptr);
}

TEST(Rigidbody, WithoutGravityOrWhenKinematicABodyStaysPut) {
    BodyScene scene;
    scene.body.SetUseGravity(false);
    scene.Steps(10);
    EXPECT_EQ(scene.object.transform().position(), Vector3(0.0f));
    // Gravity is back on so that being kinematic is the only thing holding the body, and so that
    // the last step has something to show once it is dynamic again.
    scene.body.SetUseGravity(true);
    scene.body.SetIsKinematic(true);
    scene.body.AddForce(Vector3(100, 0, 0), ForceMode::Impulse);
    scene.Steps(10);
    EXPECT_EQ(scene.object.transform().position(), Vector3(0.0f));
    scene.body.SetIsKinematic(false);
    scene.Steps(1);
    EXPECT_LT(scene.object.transform().position().y, 0.0f);
    EXPECT_EQ(scene.object.transform().position().x, 0.0f);  // the impulse given while kinematic was dropped
}

TEST(Rigidbody, AnImpulseSetsTheBodyMovingByItsMass) {
    BodyScene scene;
    scene.body.SetUseGravity(false);
    scene.body.SetMass(2.0f);
    scene.body.AddForce(Vector3(4, 0, 0), ForceMode::Impulse);
    scene.Steps(50);
    // An impulse of 4 on 2 kg gives 2 units/s, and 50 steps of 0.02 s carry the body 2 units.
    EXPECT_NEAR(scene.body.velocity().x, 2.0f, 1e-5f);
    EXPECT_NEAR(scene.object.transform().position().x, 2.0f, 1e-3f);
}

TEST(Rigidbody, EachForceModeChangesTheVelocityOfOneStepAsDocumented) {
    struct Case {
        ForceMode mode;
        float expected;  // velocity after one 0.02 s step for 10 units along x on a 2 kg body
    };
    // Force is divided by mass and scaled by time, 10 / 2 * 0.02 = 0.1. Acceleration skips the
    // mass, 10 * 0.02 = 0.2. Impulse skips the time, 10 / 2 = 5. VelocityChange skips both.
    for (const Case& c : {Case{ForceMode::Force, 0.1f}, Case{ForceMode::Acceleration, 0.2f},
                          Case{ForceMode::Impulse, 5.0f}, Case{ForceMode::VelocityChange, 10.0f}}) {
        BodyScene scene;
        scene.body.SetUseGravity(false);
        scene.body.SetMass(2.0f);
        scene.body.AddForce(Vector3(10, 0, 0), c.mode);
        scene.Steps(1);
        EXPECT_NEAR(scene.body.velocity().x, c.expected, 1e-4f) << static_cast<int>(c.mode);
        scene.Steps(1);  // forces last one step; the velocity they gave stays
        EXPECT_NEAR(scene.body.velocity().x, c.expected, 1e-4f) << static_cast<int>(c.mode);
    }
}

TEST(Rigidbody, TorqueTurnsTheBodyByItsInertia) {
    BodyScene scene;
    scene.object.AddComponent<SphereCollider>();  // radius 0.5, 1 kg: inertia 0.1
    scene.body.SetUseGravity(false);
    // Any angular drag would pull the speed below the exact 1 / 0.1 = 10 rad/s checked after the
    // step.
    scene.body.SetAngularDrag(0.0f);
    scene.body.AddTorque(Vector3(0, 1, 0), ForceMode::Impulse);
    scene.Steps(1);
    EXPECT_NEAR(scene.body.angularVelocity().y, 10.0f, 1e-3f);
    scene.body.AddTorque(Vector3(0, -10, 0), ForceMode::VelocityChange);
    // Read without a step in between: a velocity change shows up in the angular velocity at once.
    EXPECT_NEAR(scene.body.angularVelocity().y, 0.0f, 1e-3f);
    scene.body.SetAngularVelocity(Vector3(0, glm::radians(90.0f), 0));
    scene.Steps(50);
    // The first step already turned the body by 10 * 0.02 = 0.2 rad, about 11.5 degrees; the 50
    // steps at 90 degrees/s come on top.
    EXPECT_NEAR(scene.object.transform().eulerAngles().y, 90.0f + glm::degrees(0.2f), 0.5f);
}

TEST(Rigidbody, MovingTheTransformPlacesTheBodyAndKeepsItsVelocity) {
    BodyScene scene;
    scene.body.SetUseGravity(false);
    scene.body.SetVelocity(Vector3(0, 0, 5));
    scene.Steps(10);
    scene.object.transform().SetPosition(Vector3(100, 0, 0));
    scene.Steps(10);
    EXPECT_NEAR(scene.object.transform().position().x, 100.0f, 1e-4f);
    EXPECT_NEAR(scene.object.transform().position().z, 1.0f, 1e-3f);  // 5 units/s over the last 0.2 s
    scene.body.MovePosition(Vector3(0, 7, 0));
    EXPECT_NEAR(scene.body.position().x, 100.0f, 1e-4f);  // the move waits for the next step
    scene.Steps(1);
    EXPECT_NEAR(scene.body.position().y, 7.0f, 1e-4f);
    // The move sets z to 0, and the same step still applies the velocity of 5, adding 5 * 0.02 =
    // 0.1.
    EXPECT_NEAR(scene.body.position().z, 0.1f, 1e-4f);
}

TEST(Rigidbody, InterpolationShowsThePoseBetweenTheLastTwoSteps) {
    BodyScene scene;
    scene.body.SetUseGravity(false);
    scene.body.SetVelocity(Vector3(1, 0, 0));
    scene.body.SetInterpolation(RigidbodyInterpolation::Interpolate);
    scene.engine.Step(1.0 / 60);  // no fixed step yet
    scene.engine.Step(1.0 / 60);  // one step, two thirds of the next one left over
    EXPECT_NEAR(scene.body.position().x, 0.02f, 1e-5f);
    // Two frames hold 0.0333 s: one step is used and 0.0133 s, two thirds of a step, remains. The
    // transform is shown two thirds of the way from 0 to 0.02, about 0.0133, so it trails the
    // body.
    EXPECT_NEAR(scene.object.transform().position().x, 0.02f * (1.0f / 30 - 0.02f) / 0.02f, 1e-4f);
    scene.body.SetInterpolation(RigidbodyInterpolation::None);
    scene.engine.Step(1.0 / 60);
    EXPECT_NEAR(scene.object.transform().position().x, scene.body.position().x, 1e-6f);
}

TEST(Rigidbody, ADisabledOrRemovedBodyIsNotSimulated) {
    BodyScene scene;
    scene.body.SetEnabled(false);
    scene.Steps(10);
    EXPECT_EQ(scene.object.transform().position(), Vector3(0.0f));
    scene.body.SetEnabled(true);
    // Destroying takes effect at the end of the frame, so the body takes part in one more step:
    // 0.1962 * 0.02 = 0.0039 down. The time spent disabled must not have built up any falling
    // speed.
    scene.engine.Destroy(scene.body);
    scene.Steps(10);
    EXPECT_NEAR(scene.object.transform().position().y, -9.81f * 0.02f * 0.02f, 1e-5f);  // only the first step
}

}  // namespace
}  // namespace pelmora
