#include "platform/math/ScalarMath.h"

#include <gtest/gtest.h>

namespace pelmora {
namespace {

// k for smooth time 1 s and step 0.1 s: omega = 2, x = 0.2,
// k = 1 / (1 + 0.2 + 0.48 * 0.04 + 0.235 * 0.008) = 1 / 1.22108 = 0.8189472
constexpr float kOneSecondTenthStep = 1.0f / 1.22108f;

TEST(ScalarMathSmoothDamp, OneStepFromRestMatchesTheHandWorkedFormula) {
    // c = 0, g = 10, v = 0, T = 1, d = 0.1, no speed limit:
    // change = c - g = -10, g' = c - change = 10
    // temp = (v + omega * change) * d = (0 + 2 * -10) * 0.1 = -2
    // v = (v - omega * temp) * k = (0 + 4) * k = 3.2757888
    // result = g' + (change + temp) * k = 10 - 12 * k = 0.1726336
    // 10 - c > 0 is true, result > 10 is false: no overshoot.
    float velocity = 0.0f;
    const float result = ScalarMath::SmoothDamp(0.0f, 10.0f, velocity, 1.0f, ScalarMath::Infinity, 0.1f);
    EXPECT_NEAR(result, 10.0f - 12.0f * kOneSecondTenthStep, 1e-5f);
    EXPECT_NEAR(result, 0.1726336f, 1e-4f);
    EXPECT_NEAR(velocity, 4.0f * kOneSecondTenthStep, 1e-5f);
}

TEST(ScalarMathSmoothDamp, MaximumSpeedLimitsTheChangeToSpeedTimesSmoothTime) {
    // M = 2, T = 1: change -10 is limited to -2, so g' = 2; temp = (2 * -2) * 0.1 = -0.4;
    // v = 0.8 * k; result = 2 - 2.4 * k.
    float velocity = 0.0f;
    const float result = ScalarMath::SmoothDamp(0.0f, 10.0f, velocity, 1.0f, 2.0f, 0.1f);
    EXPECT_NEAR(result, 2.0f - 2.4f * kOneSecondTenthStep, 1e-5f);
    EXPECT_NEAR(velocity, 0.8f * kOneSecondTenthStep, 1e-5f);
}

TEST(ScalarMathSmoothDamp, AStepThatWouldPassTheTargetLandsOnItAndStops) {
    // c = 9.9, g = 10, v = 5, T = 0.5, d = 0.1: omega = 4, x = 0.4, k = 1 / 1.49184;
    // temp = (5 - 0.4) * 0.1 = 0.46, result = 10 + 0.36 * k = 10.24 > 10: overshoot.
    float velocity = 5.0f;
    EXPECT_EQ(ScalarMath::SmoothDamp(9.9f, 10.0f, velocity, 0.5f, ScalarMath::Infinity, 0.1f), 10.0f);
    EXPECT_EQ(velocity, 0.0f);

    // The same from above the target, moving down.
    velocity = -5.0f;
    EXPECT_EQ(ScalarMath::SmoothDamp(10.1f, 10.0f, velocity, 0.5f, ScalarMath::Infinity, 0.1f), 10.0f);
    EXPECT_EQ(velocity, 0.0f);
}

TEST(ScalarMathSmoothDamp, SmoothTimeBelowTheFloorActsAsTheFloor) {
    float v1 = 0.0f;
    float v2 = 0.0f;
    float v3 = 0.0f;
    const float atZero = ScalarMath::SmoothDamp(0.0f, 10.0f, v1, 0.0f, ScalarMath::Infinity, 0.1f);
    const float atFloor = ScalarMath::SmoothDamp(0.0f, 10.0f, v2, 0.0001f, ScalarMath::Infinity, 0.1f);
    const float slower = ScalarMath::SmoothDamp(0.0f, 10.0f, v3, 0.001f, ScalarMath::Infinity, 0.1f);
    EXPECT_EQ(atZero, atFloor);
    EXPECT_EQ(v1, v2);
    EXPECT_NE(atFloor, slower);
}

TEST(ScalarMathSmoothDamp, ZeroTimeStepKeepsTheValueAndVelocity) {
    float velocity = 3.0f;
    EXPECT_EQ(ScalarMath::SmoothDamp(2.0f, 10.0f, velocity, 1.0f, ScalarMath::Infinity, 0.0f), 2.0f);
    EXPECT_EQ(velocity, 3.0f);
}

TEST(ScalarMathSmoothDamp, RepeatedStepsSettleOnTheTarget) {
    float value = 0.0f;
    float velocity = 0.0f;
    for (int i = 0; i < 600; ++i)
        value = ScalarMath::SmoothDamp(value, 10.0f, velocity, 0.3f, ScalarMath::Infinity, 1.0f / 60);
    EXPECT_NEAR(value, 10.0f, 1e-4f);
    EXPECT_NEAR(velocity, 0.0f, 1e-3f);
}

TEST(ScalarMathSmoothDampAngle, TurnsTheShortWayAcrossZero) {
    // c = 350, g = 10: the target becomes 350 + DeltaAngle = 370, then the float form:
    // change = -20, temp = -4, result = 370 - 24 * k.
    float velocity = 0.0f;
    const float up = ScalarMath::SmoothDampAngle(350.0f, 10.0f, velocity, 1.0f, ScalarMath::Infinity, 0.1f);
    EXPECT_NEAR(up, 370.0f - 24.0f * kOneSecondTenthStep, 1e-4f);
    EXPECT_NEAR(velocity, 8.0f * kOneSecondTenthStep, 1e-4f);

    // c = 10, g = 350: the target becomes -10, so the angle decreases.
    velocity = 0.0f;
    const float down = ScalarMath::SmoothDampAngle(10.0f, 350.0f, velocity, 1.0f, ScalarMath::Infinity, 0.1f);
    EXPECT_NEAR(down, -10.0f + 24.0f * kOneSecondTenthStep, 1e-4f);
    EXPECT_LT(velocity, 0.0f);
}

TEST(ScalarMathSmoothDampAngle, OvershootLandsOnTheMovedTarget) {
    // 359.9 towards 0 with speed: the target is 360, which the step would pass.
    float velocity = 5.0f;
    EXPECT_FLOAT_EQ(ScalarMath::SmoothDampAngle(359.9f, 0.0f, velocity, 0.5f, ScalarMath::Infinity, 0.1f),
                    360.0f);
    EXPECT_EQ(velocity, 0.0f);
}

TEST(ScalarMath, AngleHelpersWrapToTheShorterTurn) {
    struct Case {
        float current, target, delta;
    };
    for (const Case& c : {Case{350, 10, 20}, Case{10, 350, -20}, Case{0, 180, 180}, Case{0, 540, 180},
                          Case{-720, 90, 90}, Case{45, 45, 0}}) {
        EXPECT_FLOAT_EQ(ScalarMath::DeltaAngle(c.current, c.target), c.delta)
            << c.current << " -> " << c.target;
    }
    EXPECT_FLOAT_EQ(ScalarMath::Repeat(370.0f, 360.0f), 10.0f);
    EXPECT_FLOAT_EQ(ScalarMath::Repeat(-10.0f, 360.0f), 350.0f);
    EXPECT_FLOAT_EQ(ScalarMath::PingPong(1.5f, 1.0f), 0.5f);
    EXPECT_FLOAT_EQ(ScalarMath::PingPong(2.25f, 1.0f), 0.25f);
}

TEST(ScalarMath, BlendsAndClampsStayInsideTheirRange) {
    EXPECT_EQ(ScalarMath::Clamp(5.0f, 0.0f, 3.0f), 3.0f);
    EXPECT_EQ(ScalarMath::Clamp(-2, 0, 3), 0);
    EXPECT_EQ(ScalarMath::Clamp01(1.5f), 1.0f);
    EXPECT_EQ(ScalarMath::Lerp(2.0f, 4.0f, 2.0f), 4.0f);
    EXPECT_EQ(ScalarMath::LerpUnclamped(2.0f, 4.0f, 2.0f), 6.0f);
    EXPECT_EQ(ScalarMath::InverseLerp(2.0f, 4.0f, 3.0f), 0.5f);
    EXPECT_EQ(ScalarMath::InverseLerp(2.0f, 2.0f, 3.0f), 0.0f);
    EXPECT_EQ(ScalarMath::InverseLerp(4.0f, 2.0f, 5.0f), 0.0f);
    EXPECT_EQ(ScalarMath::MoveTowards(0.0f, 1.0f, 0.25f), 0.25f);
    EXPECT_EQ(ScalarMath::MoveTowards(0.0f, -1.0f, 0.25f), -0.25f);
    EXPECT_EQ(ScalarMath::MoveTowards(0.9f, 1.0f, 0.25f), 1.0f);
}

TEST(ScalarMath, RoundingSendsHalvesToTheEvenNeighbour) {
    struct Case {
        float in;
        int round, floor, ceil;
    };
    for (const Case& c : {Case{2.5f, 2, 2, 3}, Case{3.5f, 4, 3, 4}, Case{-2.5f, -2, -3, -2},
                          Case{-1.2f, -1, -2, -1}, Case{0.6f, 1, 0, 1}, Case{4.0f, 4, 4, 4}}) {
        EXPECT_EQ(ScalarMath::RoundToInt(c.in), c.round) << c.in;
        EXPECT_EQ(ScalarMath::FloorToInt(c.in), c.floor) << c.in;
        EXPECT_EQ(ScalarMath::CeilToInt(c.in), c.ceil) << c.in;
    }
}

TEST(ScalarMath, SignAndApproximately) {
    EXPECT_EQ(ScalarMath::Sign(0.0f), 1.0f);
    EXPECT_EQ(ScalarMath::Sign(-0.5f), -1.0f);
    EXPECT_TRUE(ScalarMath::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(ScalarMath::Approximately(1.0f, 1.0001f));
    EXPECT_TRUE(ScalarMath::Approximately(0.0f, ScalarMath::Epsilon));
    EXPECT_FALSE(ScalarMath::Approximately(0.0f, 1e-30f));
    EXPECT_FLOAT_EQ(180.0f * ScalarMath::Deg2Rad, ScalarMath::PI);
    EXPECT_FLOAT_EQ(ScalarMath::PI * ScalarMath::Rad2Deg, 180.0f);
}

}  // namespace
}  // namespace pelmora
