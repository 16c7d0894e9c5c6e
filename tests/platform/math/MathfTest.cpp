#include "platform/math/Mathf.h"

#include <gtest/gtest.h>

namespace pelmora {
namespace {

// k for smooth time 1 s and step 0.1 s: omega = 2, x = 0.2,
// k = 1 / (1 + 0.2 + 0.48 * 0.04 + 0.235 * 0.008) = 1 / 1.22108 = 0.8189472
constexpr float kOneSecondTenthStep = 1.0f / 1.22108f;

TEST(MathfSmoothDamp, OneStepFromRestMatchesTheHandWorkedFormula) {
    // c = 0, g = 10, v = 0, T = 1, d = 0.1, no speed limit:
    // change = c - g = -10, g' = c - change = 10
    // temp = (v + omega * change) * d = (0 + 2 * -10) * 0.1 = -2
    // v = (v - omega * temp) * k = (0 + 4) * k = 3.2757888
    // result = g' + (change + temp) * k = 10 - 12 * k = 0.1726336
    // 10 - c > 0 is true, result > 10 is false: no overshoot.
    float velocity = 0.0f;
    const float result = Mathf::SmoothDamp(0.0f, 10.0f, velocity, 1.0f, Mathf::Infinity, 0.1f);
    EXPECT_NEAR(result, 10.0f - 12.0f * kOneSecondTenthStep, 1e-5f);
    EXPECT_NEAR(result, 0.1726336f, 1e-4f);
    EXPECT_NEAR(velocity, 4.0f * kOneSecondTenthStep, 1e-5f);
}

TEST(MathfSmoothDamp, MaximumSpeedLimitsTheChangeToSpeedTimesSmoothTime) {
    // M = 2, T = 1: change -10 is limited to -2, so g' = 2; temp = (2 * -2) * 0.1 = -0.4;
    // v = 0.8 * k; result = 2 - 2.4 * k.
    float velocity = 0.0f;
    const float result = Mathf::SmoothDamp(0.0f, 10.0f, velocity, 1.0f, 2.0f, 0.1f);
    EXPECT_NEAR(result, 2.0f - 2.4f * kOneSecondTenthStep, 1e-5f);
    EXPECT_NEAR(velocity, 0.8f * kOneSecondTenthStep, 1e-5f);
}

TEST(MathfSmoothDamp, AStepThatWouldPassTheTargetLandsOnItAndStops) {
    // c = 9.9, g = 10, v = 5, T = 0.5, d = 0.1: omega = 4, x = 0.4, k = 1 / 1.49184;
    // temp = (5 - 0.4) * 0.1 = 0.46, result = 10 + 0.36 * k = 10.24 > 10: overshoot.
    float velocity = 5.0f;
    EXPECT_EQ(Mathf::SmoothDamp(9.9f, 10.0f, velocity, 0.5f, Mathf::Infinity, 0.1f), 10.0f);
    EXPECT_EQ(velocity, 0.0f);

    // The same from above the target, moving down.
    velocity = -5.0f;
    EXPECT_EQ(Mathf::SmoothDamp(10.1f, 10.0f, velocity, 0.5f, Mathf::Infinity, 0.1f), 10.0f);
    EXPECT_EQ(velocity, 0.0f);
}

TEST(MathfSmoothDamp, SmoothTimeBelowTheFloorActsAsTheFloor) {
    float v1 = 0.0f;
    float v2 = 0.0f;
    float v3 = 0.0f;
    const float atZero = Mathf::SmoothDamp(0.0f, 10.0f, v1, 0.0f, Mathf::Infinity, 0.1f);
    const float atFloor = Mathf::SmoothDamp(0.0f, 10.0f, v2, 0.0001f, Mathf::Infinity, 0.1f);
    const float slower = Mathf::SmoothDamp(0.0f, 10.0f, v3, 0.001f, Mathf::Infinity, 0.1f);
    EXPECT_EQ(atZero, atFloor);
    EXPECT_EQ(v1, v2);
    EXPECT_NE(atFloor, slower);
}

TEST(MathfSmoothDamp, ZeroTimeStepKeepsTheValueAndVelocity) {
    float velocity = 3.0f;
    EXPECT_EQ(Mathf::SmoothDamp(2.0f, 10.0f, velocity, 1.0f, Mathf::Infinity, 0.0f), 2.0f);
    EXPECT_EQ(velocity, 3.0f);
}

TEST(MathfSmoothDamp, RepeatedStepsSettleOnTheTarget) {
    float value = 0.0f;
    float velocity = 0.0f;
    for (int i = 0; i < 600; ++i)
        value = Mathf::SmoothDamp(value, 10.0f, velocity, 0.3f, Mathf::Infinity, 1.0f / 60);
    EXPECT_NEAR(value, 10.0f, 1e-4f);
    EXPECT_NEAR(velocity, 0.0f, 1e-3f);
}

TEST(MathfSmoothDampAngle, TurnsTheShortWayAcrossZero) {
    // c = 350, g = 10: the target becomes 350 + DeltaAngle = 370, then the float form:
    // change = -20, temp = -4, result = 370 - 24 * k.
    float velocity = 0.0f;
    const float up = Mathf::SmoothDampAngle(350.0f, 10.0f, velocity, 1.0f, Mathf::Infinity, 0.1f);
    EXPECT_NEAR(up, 370.0f - 24.0f * kOneSecondTenthStep, 1e-4f);
    EXPECT_NEAR(velocity, 8.0f * kOneSecondTenthStep, 1e-4f);

    // c = 10, g = 350: the target becomes -10, so the angle decreases.
    velocity = 0.0f;
    const float down = Mathf::SmoothDampAngle(10.0f, 350.0f, velocity, 1.0f, Mathf::Infinity, 0.1f);
    EXPECT_NEAR(down, -10.0f + 24.0f * kOneSecondTenthStep, 1e-4f);
    EXPECT_LT(velocity, 0.0f);
}

TEST(MathfSmoothDampAngle, OvershootLandsOnTheMovedTarget) {
    // 359.9 towards 0 with speed: the target is 360, which the step would pass.
    float velocity = 5.0f;
    EXPECT_FLOAT_EQ(Mathf::SmoothDampAngle(359.9f, 0.0f, velocity, 0.5f, Mathf::Infinity, 0.1f), 360.0f);
    EXPECT_EQ(velocity, 0.0f);
}

TEST(Mathf, AngleHelpersWrapToTheShorterTurn) {
    struct Case {
        float current, target, delta;
    };
    for (const Case& c : {Case{350, 10, 20}, Case{10, 350, -20}, Case{0, 180, 180}, Case{0, 540, 180},
                          Case{-720, 90, 90}, Case{45, 45, 0}}) {
        EXPECT_FLOAT_EQ(Mathf::DeltaAngle(c.current, c.target), c.delta) << c.current << " -> " << c.target;
    }
    EXPECT_FLOAT_EQ(Mathf::Repeat(370.0f, 360.0f), 10.0f);
    EXPECT_FLOAT_EQ(Mathf::Repeat(-10.0f, 360.0f), 350.0f);
    EXPECT_FLOAT_EQ(Mathf::PingPong(1.5f, 1.0f), 0.5f);
    EXPECT_FLOAT_EQ(Mathf::PingPong(2.25f, 1.0f), 0.25f);
}

TEST(Mathf, BlendsAndClampsStayInsideTheirRange) {
    EXPECT_EQ(Mathf::Clamp(5.0f, 0.0f, 3.0f), 3.0f);
    EXPECT_EQ(Mathf::Clamp(-2, 0, 3), 0);
    EXPECT_EQ(Mathf::Clamp01(1.5f), 1.0f);
    EXPECT_EQ(Mathf::Lerp(2.0f, 4.0f, 2.0f), 4.0f);
    EXPECT_EQ(Mathf::LerpUnclamped(2.0f, 4.0f, 2.0f), 6.0f);
    EXPECT_EQ(Mathf::InverseLerp(2.0f, 4.0f, 3.0f), 0.5f);
    EXPECT_EQ(Mathf::InverseLerp(2.0f, 2.0f, 3.0f), 0.0f);
    EXPECT_EQ(Mathf::InverseLerp(4.0f, 2.0f, 5.0f), 0.0f);
    EXPECT_EQ(Mathf::MoveTowards(0.0f, 1.0f, 0.25f), 0.25f);
    EXPECT_EQ(Mathf::MoveTowards(0.0f, -1.0f, 0.25f), -0.25f);
    EXPECT_EQ(Mathf::MoveTowards(0.9f, 1.0f, 0.25f), 1.0f);
}

TEST(Mathf, RoundingSendsHalvesToTheEvenNeighbour) {
    struct Case {
        float in;
        int round, floor, ceil;
    };
    for (const Case& c : {Case{2.5f, 2, 2, 3}, Case{3.5f, 4, 3, 4}, Case{-2.5f, -2, -3, -2},
                          Case{-1.2f, -1, -2, -1}, Case{0.6f, 1, 0, 1}, Case{4.0f, 4, 4, 4}}) {
        EXPECT_EQ(Mathf::RoundToInt(c.in), c.round) << c.in;
        EXPECT_EQ(Mathf::FloorToInt(c.in), c.floor) << c.in;
        EXPECT_EQ(Mathf::CeilToInt(c.in), c.ceil) << c.in;
    }
}

TEST(Mathf, SignAndApproximately) {
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-0.5f), -1.0f);
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.0001f));
    EXPECT_TRUE(Mathf::Approximately(0.0f, Mathf::Epsilon));
    EXPECT_FALSE(Mathf::Approximately(0.0f, 1e-30f));
    EXPECT_FLOAT_EQ(180.0f * Mathf::Deg2Rad, Mathf::PI);
    EXPECT_FLOAT_EQ(Mathf::PI * Mathf::Rad2Deg, 180.0f);
}

}  // namespace
}  // namespace pelmora
