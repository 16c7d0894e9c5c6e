// Splines sampled by arc length and the path follower moving along them through the engine loop.
#include "platform/core/Engine.h"
#include "platform/core/LogCapture.h"
#include "platform/curves/PathFollower.h"
#include "platform/curves/Spline.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace pelmora {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// A bending road with segments of very different lengths, where the raw parameter is far from uniform.
const std::vector<Vector3> kRoad = {{0, 0, 0}, {0, 0, 2}, {3, 0, 8}, {3, 0, 9}, {-2, 0, 15}};

struct FollowScene {
    Engine engine;
    Spline& spline = GameObject::Create("Road").AddComponent<Spline>();
    PathFollower& follower = GameObject::Create("Carrier").AddComponent<PathFollower>();
    int endCalls = 0;
    double endPercent = -1.0;

    explicit FollowScene(FollowMode mode) {
        spline.SetPoints(kRoad);
        follower.followMode = mode;
        follower.SetSpline(&spline);
        follower.followSpeed = 4.0f;
        follower.follow = true;
        follower.AddEndReachedListener([this](double percent) {
            ++endCalls;
            endPercent = percent;
        });
        follower.Rebuild();
    }
    // Distance covered in each frame until the end is reached (the clamped last frame left out).
    std::vector<float> StepsUntilEnd() {
        std::vector<float> steps;
        Vector3 last = follower.transform().position();
        while (endCalls == 0 && steps.size() < 2000) {
            engine.Step(kFrame);
            steps.push_back(glm::length(follower.transform().position() - last));
            last = follower.transform().position();
        }
        steps.pop_back();
        return steps;
    }
};

float Spread(const std::vector<float>& steps) {
    const auto [lo, hi] = std::minmax_element(steps.begin(), steps.end());
    return (*hi - *lo) / *hi;
}

TEST(PathFollower, UniformModeCoversEqualDistancesInEqualTimesAlongABend) {
    FollowScene scene(FollowMode::Uniform);
    const std::vector<float> steps = scene.StepsUntilEnd();
    ASSERT_GT(steps.size(), 60u);
    for (float step : steps) EXPECT_NEAR(step, 4.0f / 60.0f, 0.01f * 4.0f / 60.0f);
    EXPECT_NEAR(steps.size() * 4.0f / 60.0f, scene.spline.length(), 0.1f);
    // The same road followed by raw parameter is visibly uneven, so the check above can tell them apart.
    FollowScene raw(FollowMode::Parameter);
    EXPECT_GT(Spread(raw.StepsUntilEnd()), 0.3f);
}

TEST(PathFollower, TheEndIsReportedOnceWithTheReachedFractionAndTheObjectStaysAtTheEnd) {
    FollowScene scene(FollowMode::Uniform);
    scene.StepsUntilEnd();
    for (int i = 0; i < 30; ++i) scene.engine.Step(kFrame);
    EXPECT_EQ(scene.endCalls, 1);
    EXPECT_DOUBLE_EQ(scene.endPercent, 1.0);
    EXPECT_NEAR(glm::length(scene.follower.transform().position() - kRoad.back()), 0.0f, 1e-4f);
    scene.follower.SetPercent(0.9);  // moved back: the end may be reached again
    for (int i = 0; i < 60; ++i) scene.engine.Step(kFrame);
    EXPECT_EQ(scene.endCalls, 2);
}

TEST(PathFollower, FollowingOffHoldsTheObjectAndRebuildPlacesItAtOnce) {
    FollowScene scene(FollowMode::Uniform);
    scene.follower.follow = false;
    EXPECT_NEAR(glm::length(scene.follower.transform().position() - kRoad.front()), 0.0f, 1e-5f);
    for (int i = 0; i < 30; ++i) scene.engine.Step(kFrame);
    EXPECT_DOUBLE_EQ(scene.follower.percent(), 0.0);
    // Moving the road carries its points; Rebuild resamples and re-places the carrier in the same call.
    scene.spline.transform().SetPosition({10, 0, 0});
    scene.follower.Rebuild();
    EXPECT_NEAR(glm::length(scene.follower.transform().position() - Vector3(10, 0, 0)), 0.0f, 1e-5f);
    // Facing along the road at the start: heading up the first, straight segment.
    EXPECT_NEAR(glm::dot(scene.follower.transform().forward(), Vector3(0, 0, 1)), 1.0f, 1e-3f);
}

TEST(Spline, FractionsAreOfTheLengthAndTheCurvePassesThroughItsPoints) {
    Engine engine;
    Spline& spline = GameObject::Create("Road").AddComponent<Spline>();
    spline.SetPoints({{0, 0, 0}, {0, 0, 10}, {0, 0, 30}});  // a straight line with uneven segments
    EXPECT_NEAR(spline.length(), 30.0f, 1e-3f);
    EXPECT_NEAR(spline.EvaluatePosition(0.5).z, 15.0f, 0.01f);
    EXPECT_NEAR(spline.GetPointAtDistance(12.0f).z, 12.0f, 0.01f);
    spline.SetPoints(kRoad);
    for (const Vector3& point : kRoad) {
        float nearest = 1e9f;
        for (int i = 0; i <= 1000; ++i)
            nearest = std::min(nearest, glm::length(spline.EvaluatePosition(i / 1000.0) - point));
        EXPECT_LT(nearest, 0.05f);
    }
    EXPECT_EQ(spline.EvaluatePosition(1.0), kRoad.back());
    EXPECT_EQ(spline.EvaluatePosition(-3.0), kRoad.front());
}

TEST(PathFollower, APathWithoutLengthEndsAtOnceAndSaysWhy) {
    LogCapture logs;
    Engine engine;
    Spline& spline = GameObject::Create("Stub").AddComponent<Spline>();
    spline.SetPoints({{1, 2, 3}});
    PathFollower& follower = GameObject::Create("Carrier").AddComponent<PathFollower>();
    int calls = 0;
    follower.AddEndReachedListener([&](double) { ++calls; });
    follower.SetSpline(&spline);
    follower.follow = true;
    engine.Step(kFrame);
    engine.Step(kFrame);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(follower.transform().position(), Vector3(1, 2, 3));
    EXPECT_TRUE(logs.Contains(LogLevel::Warning, "fewer than two points"));
}

}  // namespace
}  // namespace pelmora
