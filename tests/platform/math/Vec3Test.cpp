#include "platform/math/Vec3.h"

#include "TestMath.h"

#include <gtest/gtest.h>

namespace pelmora {
namespace {

using test::ExpectNear;

// k for smooth time 1 s and step 0.1 s (see ScalarMathTest): 1 / 1.22108.
constexpr float kOneSecondTenthStep = 1.0f / 1.22108f;

TEST(Vec3SmoothDamp, LimitsTheChangeVectorAsAWhole) {
    // c = 0, g = (3, 4, 0) (length 5), M = 1, T = 1: the change (-3, -4, 0) is cut to length 1,
    // (-0.6, -0.8, 0), so g' = (0.6, 0.8, 0); temp = 2 * change * 0.1 = (-0.12, -0.16, 0);
    // v = -2 * temp * k; result = g' + (change + temp) * k = (0.6, 0.8, 0) - (0.72, 0.96, 0) * k.
    // A per-component limit would cut to (-1, -1, 0) and leave the line from c to g.
    Vector3 velocity = Vec3::zero;
    const Vector3 result = Vec3::SmoothDamp(Vec3::zero, {3, 4, 0}, velocity, 1.0f, 1.0f, 0.1f);
    ExpectNear(result, Vector3(0.6f, 0.8f, 0) - Vector3(0.72f, 0.96f, 0) * kOneSecondTenthStep);
    ExpectNear(velocity, Vector3(0.24f, 0.32f, 0) * kOneSecondTenthStep);
}

TEST(Vec3SmoothDamp, WithoutLimitEachComponentFollowsTheFloatForm) {
    Vector3 velocity(1, -2, 0.5f);
    const Vector3 current(1, 2, 3);
    const Vector3 target(-4, 6, 3.5f);
    const Vector3 result = Vec3::SmoothDamp(current, target, velocity, 0.7f, ScalarMath::Infinity, 0.05f);
    for (int i = 0; i < 3; ++i) {
        float v = Vector3(1, -2, 0.5f)[i];
        EXPECT_NEAR(result[i],
                    ScalarMath::SmoothDamp(current[i], target[i], v, 0.7f, ScalarMath::Infinity, 0.05f),
                    1e-5f);
        EXPECT_NEAR(velocity[i], v, 1e-5f);
    }
}

TEST(Vec3SmoothDamp, OvershootIsJudgedOnTheDotProduct) {
    // Along x only: 0.95 -> 1 with speed 5 passes the target (see the float case): snap and stop.
    Vector3 velocity(5, 0, 0);
    EXPECT_EQ(Vec3::SmoothDamp({0.95f, 0, 0}, {1, 0, 0}, velocity, 0.5f, ScalarMath::Infinity, 0.1f),
              Vector3(1, 0, 0));
    EXPECT_EQ(velocity, Vec3::zero);

    // y alone passes its target, but the whole step is still short of it: (g - c).(result - g) < 0.
    velocity = Vector3(0, 5, 0);
    const Vector3 target(10, 0.01f, 0);
    const Vector3 result = Vec3::SmoothDamp(Vec3::zero, target, velocity, 1.0f, ScalarMath::Infinity, 0.1f);
    EXPECT_GT(result.y, target.y);
    EXPECT_NEAR(result.x, 10.0f - 12.0f * kOneSecondTenthStep, 1e-4f);
    EXPECT_NE(velocity, Vec3::zero);
}

TEST(Vec3Slerp, TurnsTheDirectionByAngleAndBlendsTheLength) {
    // Halfway from x (length 1) to z (length 2): 45 degrees between them, length 1.5.
    const float c = std::sqrt(0.5f);
    ExpectNear(Vec3::Slerp({1, 0, 0}, {0, 0, 2}, 0.5f), Vector3(c, 0, c) * 1.5f);
    // A third of the way turns 30 degrees.
    ExpectNear(Vec3::Slerp({1, 0, 0}, {0, 1, 0}, 1.0f / 3.0f), {std::cos(ScalarMath::PI / 6), 0.5f, 0});
    ExpectNear(Vec3::Slerp({1, 0, 0}, {0, 0, 2}, 2.0f), {0, 0, 2});
    ExpectNear(Vec3::Slerp({1, 0, 0}, {0, 0, 2}, -1.0f), {1, 0, 0});
}

TEST(Vec3Slerp, OppositeAndZeroVectorsStillGiveAnAnswer) {
    const Vector3 half = Vec3::Slerp({2, 0, 0}, {-2, 0, 0}, 0.5f);
    EXPECT_NEAR(glm::length(half), 2.0f, 1e-5f);
    EXPECT_NEAR(half.x, 0.0f, 1e-5f);
    ExpectNear(Vec3::Slerp(Vec3::zero, {0, 4, 0}, 0.25f), {0, 1, 0});
}

TEST(Vec3, AnglesFollowTheLeftHandedConvention) {
    EXPECT_FLOAT_EQ(Vec3::Angle(Vec3::forward, Vec3::right), 90.0f);
    EXPECT_FLOAT_EQ(Vec3::Angle(Vec3::forward, Vec3::back), 180.0f);
    EXPECT_EQ(Vec3::Angle(Vec3::zero, Vec3::right), 0.0f);
    // Turning right seen from above is a positive turn about up.
    EXPECT_FLOAT_EQ(Vec3::SignedAngle(Vec3::forward, Vec3::right, Vec3::up), 90.0f);
    EXPECT_FLOAT_EQ(Vec3::SignedAngle(Vec3::forward, Vec3::left, Vec3::up), -90.0f);
}

TEST(Vec3, ProjectionsMovesAndClamps) {
    ExpectNear(Vec3::ProjectOnPlane({1, 2, 3}, {0, 2, 0}), {1, 0, 3});
    ExpectNear(Vec3::ProjectOnPlane({1, 2, 3}, Vec3::zero), {1, 2, 3});
    ExpectNear(Vec3::Project({1, 2, 3}, {0, 0, 5}), {0, 0, 3});
    ExpectNear(Vec3::Project({1, 2, 3}, Vec3::zero), Vec3::zero);
    ExpectNear(Vec3::MoveTowards(Vec3::zero, {0, 0, 10}, 2.0f), {0, 0, 2});
    ExpectNear(Vec3::MoveTowards(Vec3::zero, {0, 0, 1}, 2.0f), {0, 0, 1});
    ExpectNear(Vec3::ClampMagnitude({3, 4, 0}, 1.0f), {0.6f, 0.8f, 0});
    ExpectNear(Vec3::ClampMagnitude({3, 4, 0}, 10.0f), {3, 4, 0});
    EXPECT_FLOAT_EQ(Vec3::Distance({1, 1, 1}, {1, 4, 5}), 5.0f);
    ExpectNear(Vec3::Scale({1, 2, 3}, {2, 0, -1}), {2, 0, -3});
    ExpectNear(Vec3::Lerp({0, 0, 0}, {2, 2, 2}, 1.5f), {2, 2, 2});
    ExpectNear(Vec3::LerpUnclamped({0, 0, 0}, {2, 2, 2}, 1.5f), {3, 3, 3});
}

}  // namespace
}  // namespace pelmora
