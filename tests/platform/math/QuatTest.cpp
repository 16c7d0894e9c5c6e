#include "platform/math/Quat.h"
#include "platform/math/Vec3.h"

#include "TestMath.h"

#include <gtest/gtest.h>

namespace pelmora {
namespace {

using test::ExpectNear;

// Angles are in degrees, so two rotations may differ by up to 0.05 degrees and still count as the
// same.
void ExpectSameRotation(const Quaternion& a, const Quaternion& b) {
    EXPECT_LT(Quat::Angle(a, b), 0.05f);
}

TEST(QuatEuler, AppliesZThenXThenY) {
    // x 90 tips forward down; y 90 then leaves down alone. (y before x would give right.)
    ExpectNear(Quat::Euler(90, 90, 0) * Vec3::forward, Vec3::down);
    // x 90 tips up to forward, y 90 then turns forward to right.
    ExpectNear(Quat::Euler(90, 90, 0) * Vec3::up, Vec3::right);
    // z 90 turns right to up, which y leaves alone. (y before z would give back.)
    ExpectNear(Quat::Euler(0, 90, 90) * Vec3::right, Vec3::up);
    ExpectNear(Quat::Euler(0, 90, 0) * Vec3::forward, Vec3::right);
}

TEST(QuatEuler, RoundTripsThroughToEuler) {
    for (const Vector3& angles : {Vector3(10, 20, 30), Vector3(350, 45, 270), Vector3(0, 180, 0),
                                  Vector3(-30, 200, 15), Vector3(80, 300, 120)}) {
        // Different angles can describe one rotation, and -30 comes back as 330, so the rotations
        // are compared and the numbers are only held to 0 up to, but not including, 360.
        const Vector3 back = Quat::ToEuler(Quat::Euler(angles));
        ExpectSameRotation(Quat::Euler(back), Quat::Euler(angles));
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(back[i], 0.0f);
            EXPECT_LT(back[i], 360.0f);
        }
    }
    // With x between -90 and 90 the angles themselves come back, negative ones raised by 360: -20
    // gives 340.
    ExpectNear(Quat::ToEuler(Quat::Euler(10, 20, 30)), {10, 20, 30}, 1e-3f);
    ExpectNear(Quat::ToEuler(Quat::Euler(-30, -20, -10)), {330, 340, 350}, 1e-3f);
    // Looking straight down folds the roll into the heading; the rotation is kept.
    ExpectSameRotation(Quat::Euler(Quat::ToEuler(Quat::Euler(90, 30, 20))), Quat::Euler(90, 30, 20));
}

TEST(QuatLookRotation, PointsForwardAndKeepsUpRight) {
    ExpectSameRotation(Quat::LookRotation(Vec3::forward), Quat::Identity());
    ExpectSameRotation(Quat::LookRotation(Vec3::right), Quat::Euler(0, 90, 0));
    ExpectSameRotation(Quat::LookRotation(Vec3::back), Quat::Euler(0, 180, 0));

    const Vector3 dir = glm::normalize(Vector3(1, -1, 2));
    // The factor 3 shows that the length of the direction does not matter.
    const Quaternion look = Quat::LookRotation(dir * 3.0f);
    ExpectNear(look * Vec3::forward, dir);
    EXPECT_NEAR((look * Vec3::right).y, 0.0f, 1e-5f);  // no roll
    EXPECT_GT((look * Vec3::up).y, 0.0f);

    // A sideways up rolls the rotation.
    ExpectNear(Quat::LookRotation(Vec3::forward, Vec3::right) * Vec3::up, Vec3::right);
}

TEST(QuatLookRotation, DegenerateInputsStillGiveAUsableRotation) {
    ExpectSameRotation(Quat::LookRotation(Vec3::zero), Quat::Identity());
    // Looking along up leaves no sideways direction to derive from the two vectors, so the roll is
    // open and only forward is checked.
    ExpectNear(Quat::LookRotation(Vec3::up) * Vec3::forward, Vec3::up);
}

TEST(QuatBlend, SlerpAndLerpTakeTheShorterArc) {
    const Quaternion quarter = Quat::Euler(0, 90, 0);
    ExpectSameRotation(Quat::Slerp(Quat::Identity(), quarter, 0.5f), Quat::Euler(0, 45, 0));
    // Slerp turns at an even rate, so a third of 90 degrees is 30. A normalized Lerp would give
    // about 29.3 here, which is why Lerp is compared only at the halfway point, where the two
    // agree.
    ExpectSameRotation(Quat::Slerp(Quat::Identity(), quarter, 1.0f / 3.0f), Quat::Euler(0, 30, 0));
    // -q is the same rotation; the blend must not go the long way round.
    ExpectSameRotation(Quat::Slerp(Quat::Identity(), -quarter, 0.5f), Quat::Euler(0, 45, 0));
    ExpectSameRotation(Quat::Lerp(Quat::Identity(), -quarter, 0.5f), Quat::Euler(0, 45, 0));
    // The blend amount is held to 1, so 3 ends at the target instead of turning on to 270 degrees.
    ExpectSameRotation(Quat::Slerp(Quat::Identity(), quarter, 3.0f), quarter);
    // A plain mix of these two at 0.3 has length of about 0.94, so Lerp has to normalize its
    // result.
    EXPECT_NEAR(glm::length(Quat::Lerp(Quat::Identity(), quarter, 0.3f)), 1.0f, 1e-6f);
}

TEST(QuatBlend, RotateTowardsStepsByAtMostTheGivenAngle) {
    const Quaternion target = Quat::Euler(0, 90, 0);
    const Quaternion step = Quat::RotateTowards(Quat::Identity(), target, 30.0f);
    EXPECT_NEAR(Quat::Angle(Quat::Identity(), step), 30.0f, 0.01f);
    ExpectSameRotation(step, Quat::Euler(0, 30, 0));
    // The limit of 120 exceeds the 90 degrees left, so the step ends on the target and does not
    // pass it.
    ExpectSameRotation(Quat::RotateTowards(Quat::Identity(), target, 120.0f), target);
}

TEST(Quat, AxisAngleFromToAndInverse) {
    ExpectSameRotation(Quat::AngleAxis(90, {0, 5, 0}), Quat::Euler(0, 90, 0));
    ExpectSameRotation(Quat::AngleAxis(90, Vec3::zero), Quat::Identity());
    EXPECT_NEAR(Quat::Angle(Quat::Identity(), Quat::Euler(0, 90, 0)), 90.0f, 0.01f);
    ExpectNear(Quat::FromToRotation(Vec3::forward, {3, 0, 0}) * Vec3::forward, Vec3::right);
    // Opposite directions have no single turning axis, so only where forward ends up is checked.
    ExpectNear(Quat::FromToRotation(Vec3::forward, Vec3::back) * Vec3::forward, Vec3::back);
    const Quaternion q = Quat::Euler(20, 40, 60);
    ExpectSameRotation(q * Quat::Inverse(q), Quat::Identity());
    EXPECT_NEAR(Quat::Dot(q, q), 1.0f, 1e-6f);
    EXPECT_NEAR(glm::length(Quat::Normalize(q * 3.0f)), 1.0f, 1e-6f);
    // A zero quaternion cannot be divided by its length; identity is the expected answer.
    ExpectSameRotation(Quat::Normalize(Quaternion(0, 0, 0, 0)), Quat::Identity());
}

TEST(QuatBlend, SlerpTurnsAtAnEvenRateAtEveryAngleAndStaysPutBetweenEqualEnds) {
    const Vector3 axis(1, 2, 3);
    const Quaternion start = Quat::Euler(20, 40, 60);
    // From the arcs blended linearly to nearly half a turn each way, from either copy of the end.
    for (float degrees : {2.0f, 4.0f, 30.0f, 90.0f, 150.0f, 179.0f}) {
        for (float sign : {1.0f, -1.0f}) {
            const Quaternion end = start * Quat::AngleAxis(degrees, axis) * sign;
            for (float t : {0.0f, 0.1f, 0.25f, 0.5f, 0.9f, 1.0f}) {
                const Quaternion got = Quat::Slerp(start, end, t);
                const Quaternion expected = start * Quat::AngleAxis(degrees * t, axis);
                for (int i = 0; i < 4; ++i)
                    EXPECT_NEAR(got[i], expected[i], 2e-6f) << degrees << " " << sign << " " << t;
            }
        }
    }
    const Quaternion scaled = start * 3.0f;
    for (float t : {0.0f, 0.3f, 1.0f})
        EXPECT_EQ(Quat::Slerp(scaled, scaled, t), Quat::Normalize(scaled)) << t;
}

}  // namespace
}  // namespace pelmora
