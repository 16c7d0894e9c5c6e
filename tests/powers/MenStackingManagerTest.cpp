// The columns of men in love behind a headless runner: slots, damped glide, steering, stop and removal.
#include "powers/MenStackingManager.h"

#include "platform/math/SameBits.h"
#include "platform/core/GameObject.h"
#include "platform/core/LogCapture.h"
#include "platform/core/Time.h"
#include "platform/math/Quat.h"
#include "platform/math/Vec3.h"
#include "run/RunnerTestScene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

namespace pelmora {
namespace {

using testing::RunnerScene;

// Builds a girl with two anchors under her movee, hands men to the column manager and steps frames
// to see where they end up. The anchors move with the movee, so the slots move too, and positions
// are judged after enough frames for the spring to settle. The order of the AddMan calls decides
// who gets which slot. Where neither speed nor rotation is set, the root stays at the origin and
// anchor-local values double as world positions.
constexpr Vector3 kLeftAnchor{-0.7f, 0.0f, -1.6f};
constexpr Vector3 kRightAnchor{0.7f, 0.0f, -1.6f};
// Negative z is behind the girl, and row r stands at its anchor plus r times this: row 2 on the
// left is at z = -1.6 - 2.2 = -3.8.
constexpr float kRowStep = -1.1f;

// The base is constructed first, so movee exists when the members parent both anchors to it; the
// constructor body then connects the anchors before a man can join.
struct ColumnsScene : RunnerScene {
    GameObject& left = GameObject::Create("StackLeftFollow", &movee.transform());
    GameObject& right = GameObject::Create("StackRightFollow", &movee.transform());
    MenStackingManager& columns = movee.AddComponent<MenStackingManager>();

    ColumnsScene() {
        left.transform().SetLocalPosition(kLeftAnchor);
        right.transform().SetLocalPosition(kRightAnchor);
        columns.stackLeftFollow = Ref<GameObject>(left);
        columns.stackRightFollow = Ref<GameObject>(right);
        columns.offset = Vector3(0.0f, 0.0f, kRowStep);
    }
    GameObject& AddMan(const Vector3& at) {
        GameObject& man = GameObject::Create("Man");
        man.transform().SetPosition(at);
        columns.AddStackee(man.transform());
        return man;
    }
};

// A tolerance of 0.0f demands equality, which the tests of standing men use to catch even a tiny
// drift.
void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(MenStackingManager, MenAlternateLeftAndRightOneRowFurtherBackEveryTwoMenAndFaceTheAnchorsInverse) {
    struct Case {
        float yaw;                                 // of the player, degrees
        Vector3 (*toWorld)(const Vector3& local);  // the player's rotation, written out
        Vector3 forward;                           // of a settled man
    };
    const Case cases[] = {
        {0.0f, [](const Vector3& v) { return v; }, Vec3::forward},
        // A quarter turn right takes the player's forward to world +x and her right to world -z.
        {90.0f, [](const Vector3& v) { return Vector3(v.z, v.y, -v.x); }, Vec3::left},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.yaw);
        ColumnsScene scene;
        scene.root.transform().SetRotation(Quat::Euler(0.0f, c.yaw, 0.0f));
        std::vector<GameObject*> men;
        // Joining index i gives side i % 2 and row i / 2, so man 4 goes left in row 2.
        for (int i = 0; i < 5; ++i) men.push_back(&scene.AddMan(Vector3(2.0f * i, 0.0f, 8.0f)));
        scene.Step(120);
        const Vector3 slots[] = {kLeftAnchor, kRightAnchor, kLeftAnchor + Vector3(0, 0, kRowStep),
                                 kRightAnchor + Vector3(0, 0, kRowStep),
                                 kLeftAnchor + Vector3(0, 0, 2 * kRowStep)};
        for (size_t i = 0; i < men.size(); ++i) {
            SCOPED_TRACE(i);
            // At yaw 90 the left anchor (-0.7, 0, -1.6) becomes (-1.6, 0, 0.7), which is behind
            // her when she faces +x.
            ExpectNear(men[i]->transform().position(), c.toWorld(slots[i]), 1e-3f);
            // At yaw 0 a rotation equals its inverse, so the 90 degree case is the one that shows
            // the men take the inverse: they look along -x while she looks along +x.
            ExpectNear(men[i]->transform().forward(), c.forward, 1e-3f);
        }
        EXPECT_EQ(scene.columns.FollowingCount(), 5);
    }
}

TEST(MenStackingManager, AManGlidesToHisSlotNoFasterThanFifteenUnitsASecondWhileTheGirlRunsAway) {
    ColumnsScene scene;
    // Twice the men's cap, so the gap keeps growing and the glide stays near its limit.
    scene.runner.m_PlayerSpeed = 30.0f;
    GameObject& man = scene.AddMan(Vector3(0.0f, 0.0f, -40.0f));
    float fastest = 0.0f;
    for (int frame = 0; frame < 180; ++frame) {
        const Vector3 before = man.transform().position();
        scene.Step();
        fastest = std::max(fastest, Vec3::Distance(before, man.transform().position()) / float(test::kFrame));
    }
    EXPECT_LE(fastest, 15.0f + 1e-3f);
    EXPECT_GT(fastest, 13.0f);  // he does hurry, close to the cap
}

TEST(MenStackingManager, AManTurnsAFractionOfTheWayEachFrameInsteadOfSnapping) {
    ColumnsScene scene;
    scene.left.transform().SetLocalRotation(Quat::Euler(0.0f, 30.0f, 0.0f));
    // He starts on his slot, so turning is all that is left for him to do.
    GameObject& man = scene.AddMan(scene.left.transform().position());
    scene.Step();
    const float turned = Vec3::SignedAngle(Vec3::forward, man.transform().forward(), Vec3::up);
    // One frame must start the turn without finishing it, so the bounds exclude both 0 and the
    // final -30.
    EXPECT_LT(turned, -2.0f);
    EXPECT_GT(turned, -28.0f);
    scene.Step(60);
    EXPECT_NEAR(Vec3::SignedAngle(Vec3::forward, man.transform().forward(), Vec3::up), -30.0f, 0.01f);
}

TEST(MenStackingManager, TheColumnsFollowTheGirlsSidewaysDragWhileSheRuns) {
    ColumnsScene scene;
    scene.runner.m_PlayerSpeed = 9.0f;
    GameObject& first = scene.AddMan(Vector3(0.0f, 0.0f, 5.0f));
    GameObject& second = scene.AddMan(Vector3(0.0f, 0.0f, 5.0f));
    scene.Down(270.0f);
    scene.Step();
    for (int frame = 1; frame <= 30; ++frame) {
        scene.Move(270.0f + 4.0f * frame);
        scene.Step();
    }
    scene.Up();
    // After the release the sideways glide has time to settle, while the forward run goes on and
    // keeps a steady lag in z.
    scene.Step(90);
    const float x = scene.moveeX();
    ASSERT_GT(x, 0.5f);
    EXPECT_NEAR(first.transform().position().x, x + kLeftAnchor.x, 1e-3f);
    EXPECT_NEAR(second.transform().position().x, x + kRightAnchor.x, 1e-3f);
    // Running straight, the spring trails its slot by about the speed times the smooth time.
    const float slotZ = scene.root.transform().position().z + kLeftAnchor.z;
    // The lag is 9 * 0.125 = 1.125 units behind the slot.
    EXPECT_NEAR(first.transform().position().z, slotZ - 9.0f * 0.125f, 0.1f);
}

TEST(MenStackingManager, AfterStopFollowEveryManStaysWhereHeIsAndLateMenStillJoinTheList) {
    ColumnsScene scene;
    scene.runner.m_PlayerSpeed = 9.0f;
    GameObject& man = scene.AddMan(Vector3(0.0f, 0.0f, 3.0f));
    scene.Step(30);
    scene.columns.StopFollow();
    const Vector3 stopped = man.transform().position();
    const Quaternion turned = man.transform().rotation();
    GameObject& late = scene.AddMan(Vector3(4.0f, 0.0f, 20.0f));
    scene.Step(60);
    ExpectNear(man.transform().position(), stopped, 0.0f);
    EXPECT_EQ(man.transform().rotation(), turned);
    // A man added after the stop is counted but never pulled towards a slot, so he keeps his
    // starting position.
    ExpectNear(late.transform().position(), Vector3(4.0f, 0.0f, 20.0f), 0.0f);
    EXPECT_EQ(scene.columns.FollowingCount(), 2);
}

TEST(MenStackingManager, AManRemovedFromTheSceneLeavesTheOthersInTheirSlots) {
    ColumnsScene scene;
    GameObject& first = scene.AddMan(Vector3(0.0f, 0.0f, 5.0f));
    GameObject& second = scene.AddMan(Vector3(0.0f, 0.0f, 5.0f));
    GameObject& third = scene.AddMan(Vector3(0.0f, 0.0f, 5.0f));
    scene.Step(10);
    // Slots stay with the men who took them: were the list renumbered, the second man would move
    // over to the left anchor and the third to the right one.
    scene.engine.Destroy(first);
    scene.Step(120);
    EXPECT_EQ(scene.columns.FollowingCount(), 2);
    ExpectNear(second.transform().position(), kRightAnchor, 1e-3f);
    ExpectNear(third.transform().position(), kLeftAnchor + Vector3(0, 0, kRowStep), 1e-3f);
}

TEST(MenStackingManager, ColumnsWithoutAnchorsSayWhyAndLeaveTheMenStanding) {
    LogCapture log;
    ColumnsScene scene;
    // One missing anchor halts both columns; the first man would go left, where the anchor is
    // still set, and yet he must not move.
    scene.columns.stackRightFollow = Ref<GameObject>();
    GameObject& man = scene.AddMan(Vector3(1.0f, 0.0f, 5.0f));
    scene.Step(30);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "no column anchors"));
    ExpectNear(man.transform().position(), Vector3(1.0f, 0.0f, 5.0f), 0.0f);
}

TEST(MenStackingManager, MenUnderLevelRootsThatMoveOrDifferStillSettleOnTheirWorldSlots) {
    ColumnsScene scene;
    GameObject& road = GameObject::Create("Road");
    road.transform().SetPositionAndRotation(Vector3(3.0f, 0.0f, 10.0f), Quat::Euler(0.0f, 40.0f, 0.0f));
    road.transform().SetLocalScale(Vector3(2.0f));
    GameObject& side = GameObject::Create("Side");
    side.transform().SetPosition(Vector3(-5.0f, 1.0f, 0.0f));
    std::vector<GameObject*> men;
    for (int i = 0; i < 4; ++i) {
        // Alternate parents, so no man shares his parent with the man before him.
        GameObject& man = GameObject::Create("Man", &(i % 2 == 0 ? road : side).transform());
        man.transform().SetPosition(Vector3(2.0f * i, 0.0f, 6.0f));
        scene.columns.AddStackee(man.transform());
        men.push_back(&man);
    }
    scene.Step(60);
    // The roots move under the men while they crawl; their slots stay where the anchors are.
    road.transform().SetPositionAndRotation(Vector3(-8.0f, 0.5f, 30.0f), Quat::Euler(0.0f, -70.0f, 0.0f));
    side.transform().SetLocalScale(Vector3(0.5f));
    scene.Step(300);  // the jump carried them some 40 units off; the cap is 15 a second
    const Vector3 slots[] = {kLeftAnchor, kRightAnchor, kLeftAnchor + Vector3(0, 0, kRowStep),
                             kRightAnchor + Vector3(0, 0, kRowStep)};
    for (size_t i = 0; i < men.size(); ++i) {
        SCOPED_TRACE(i);
        ExpectNear(men[i]->transform().position(), slots[i], 1e-3f);
        ExpectNear(men[i]->transform().forward(), Vec3::forward, 1e-3f);
    }
}

// The formation written plainly with the world setters, one man at a time, reading the columns' anchors
// and offset: what the columns must match bit for bit, whatever they keep between frames.
struct WorldSetterColumns : Component {
    const MenStackingManager* columns = nullptr;
    std::vector<StackedMan> men;

    void Update() override {
        for (size_t i = 0; i < men.size(); ++i) {
            Transform& t = men[i].transform->transform();
            const Ref<GameObject>& anchorObject =
                i % 2 == 0 ? columns->stackLeftFollow : columns->stackRightFollow;
            const Transform& anchor = anchorObject->transform();
            const Vector3 slot = anchor.TransformPoint(columns->offset * static_cast<float>(i / 2));
            t.SetPosition(
                Vec3::SmoothDamp(t.position(), slot, men[i].refVelocity, 0.125f, 15.0f, Time::deltaTime()));
            men[i].HandleLookPosition(anchor);
        }
    }
};

TEST(MenStackingManager, MenArePlacedToTheBitAsTheWorldSettersWouldPlaceThemWhileTheirRootsMove) {
    ColumnsScene scene;
    scene.runner.m_PlayerSpeed = 9.0f;
    auto& reference = scene.movee.AddComponent<WorldSetterColumns>();
    reference.columns = &scene.columns;
    GameObject* roots[2];
    for (GameObject*& root : roots) {
        root = &GameObject::Create("Road");
        root->transform().SetPositionAndRotation(Vector3(3.0f, 0.2f, 10.0f), Quat::Euler(0.0f, 40.0f, 0.0f));
        root->transform().SetLocalScale(Vector3(1.5f));
    }
    std::vector<std::pair<GameObject*, GameObject*>> pairs;  // the columns' man, the reference's man
    for (int i = 0; i < 5; ++i) {
        const Vector3 at(1.3f * i, 0.0f, 4.0f + 2.0f * i);
        GameObject& man = GameObject::Create("Man", &roots[0]->transform());
        GameObject& twin = GameObject::Create("Man", &roots[1]->transform());
        man.transform().SetPosition(at);
        twin.transform().SetPosition(at);
        scene.columns.AddStackee(man.transform());
        reference.men.emplace_back(twin.transform());
        pairs.emplace_back(&man, &twin);
    }
    scene.Down(270.0f);
    for (int frame = 0; frame < 150; ++frame) {
        scene.Move(270.0f + 60.0f * std::sin(frame * 0.1f));
        if (frame == 70) {
            for (GameObject* root : roots) root->transform().SetRotation(Quat::Euler(0.0f, -25.0f, 0.0f));
        }
        scene.Step();
        for (const auto& [man, twin] : pairs) {
            ASSERT_TRUE(SameBits(man->transform().position(), twin->transform().position())) << frame;
            ASSERT_TRUE(SameBits(man->transform().rotation(), twin->transform().rotation())) << frame;
        }
    }
}

}  // namespace
}  // namespace pelmora
