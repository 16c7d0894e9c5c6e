// The ground-following chain: its places on and off the ground, its tilt, its camera fraction and removals.
#include "powers/FrontalStackManager.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/math/Quat.h"
#include "platform/math/Vec3.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"

#include "TestFrames.h"

#include <gtest/gtest.h>

#include <vector>

namespace pelmora {
namespace {

// A chain of objects is hung on an anchor above tilted or level ground slabs, and the tests read
// where the objects settle, how they turn and what the camera fraction becomes. Each place builds
// on the one before it: the first starts from the anchor plus the initial offset, the next from
// its predecessor plus the stack offset, and a probe drops each to the ground if there is any.
// Objects ease into place over frames, so positions are read after about 60. Slabs must be on this
// layer, the only one in the chain's mask.
constexpr int kGroundLayer = 10;

struct ChainScene {
    Engine engine;
    GameObject& anchor = GameObject::Create("Anchor");
    FrontalStackManager& chain = anchor.AddComponent<FrontalStackManager>();

    ChainScene() {
        anchor.transform().SetPosition(Vector3(0.0f, 1.0f, 0.0f));  // the probe reaches 1 below
        chain.m_GroundLayer = 1 << kGroundLayer;
        chain.m_InitialStackedObjectLocalPosition = Vector3(0.0f, 0.0f, 1.0f);
        chain.m_StackObjectOffset = Vector3(0.0f, 0.0f, 1.0f);
        chain.m_MinVerticalStackForCamera = 2;
        chain.m_MaxVerticalStackForCamera = 6;
    }
    /// A ground slab whose top face passes through `top`, tilted about x by `tilt` degrees, `length` long.
    void AddGround(const Vector3& top, float tilt = 0.0f, float length = 20.0f) {
        GameObject& ground = GameObject::Create("Ground");
        ground.SetLayer(kGroundLayer);
        ground.transform().SetRotation(Quat::Euler(tilt, 0.0f, 0.0f));
        // Half the slab's thickness of 1 along its own up, not the world's, so the top face still
        // passes through the given point when the slab is tilted.
        ground.transform().SetPosition(top - ground.transform().up() * 0.5f);
        ground.AddComponent<BoxCollider>().SetSize(Vector3(20.0f, 1.0f, length));
    }
    // The default start is far from the chain, so an object found at its place must have been
    // moved there. The collider is what the removal tests look at.
    GameObject& Add(const Vector3& at = Vector3(5.0f, 5.0f, 5.0f)) {
        GameObject& object = GameObject::Create("Stacked");
        object.transform().SetPosition(at);
        object.AddComponent<BoxCollider>();
        chain.AddStackedObject(object.transform());
        return object;
    }
    void Step(int frames = 1) { test::StepFrames(engine, frames); }
};

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(FrontalStackManager,
     EachObjectSitsOnTheGroundBelowThePreviousOnePlusTheOffsetOrAtThatPointOffTheGround) {
    ChainScene scene;
    scene.AddGround(Vector3(0.0f, 0.5f, 0.0f), 0.0f, 5.0f);  // ends at z = 2.5
    GameObject& first = scene.Add();
    GameObject& second = scene.Add();
    GameObject& third = scene.Add();
    scene.Step(60);
    // The anchor at (0, 1, 0) plus (0, 0, 1) gives (0, 1, 1), and the ground lowers it to y = 0.5.
    // Adding the offset gives z = 2 for the second. The third, at z = 3, has no ground below and
    // keeps the height of its predecessor.
    ExpectNear(first.transform().position(), Vector3(0.0f, 0.5f, 1.0f), 1e-3f);
    ExpectNear(second.transform().position(), Vector3(0.0f, 0.5f, 2.0f), 1e-3f);
    ExpectNear(third.transform().position(), Vector3(0.0f, 0.5f, 3.0f),
               1e-3f);  // past the edge: the base point
}

TEST(FrontalStackManager, AnObjectOnSlopingGroundTiltsItsUpTowardsTheGroundNormal) {
    ChainScene scene;
    scene.AddGround(Vector3(0.0f, 0.5f, 1.0f), 20.0f);
    // The slab's up vector under the same rotation, which is the normal the probe meets.
    const Vector3 normal = Quat::Euler(20.0f, 0.0f, 0.0f) * Vec3::up;
    GameObject& object = scene.Add();
    scene.Step();
    EXPECT_GT(Vec3::Angle(object.transform().up(), normal), 1.0f);  // one frame turns it part of the way
    scene.Step(60);
    EXPECT_LT(Vec3::Angle(object.transform().up(), normal), 0.05f);
}

TEST(FrontalStackManager, TheCameraFractionIsTheChainLengthBetweenTheBoundsClamped) {
    struct Case {
        int count;
        int min;
        int max;
        float lerp;
    };
    // The fraction is (count - min) / (max - min): 4 gives 2 / 4 = 0.5, 5 gives 3 / 4 = 0.75, and
    // 9 is clamped to 1. With equal bounds that would divide by zero, so the result is a plain
    // step instead: 0 for a count of 2 and 1 for 3.
    for (const Case& c : {Case{0, 2, 6, 0.0f}, Case{2, 2, 6, 0.0f}, Case{4, 2, 6, 0.5f}, Case{5, 2, 6, 0.75f},
                          Case{9, 2, 6, 1.0f}, Case{2, 3, 3, 0.0f}, Case{3, 3, 3, 1.0f}}) {
        SCOPED_TRACE(testing::Message() << c.count << " in [" << c.min << ", " << c.max << "]");
        ChainScene scene;
        scene.chain.m_MinVerticalStackForCamera = c.min;
        scene.chain.m_MaxVerticalStackForCamera = c.max;
        for (int i = 0; i < c.count; ++i) scene.Add();
        scene.Step();
        EXPECT_FLOAT_EQ(scene.chain.cameraLerp, c.lerp);
    }
}

TEST(FrontalStackManager, RemovingKnocksTheObjectOffToASideWhileSimpleRemoveOnlyTakesItOut) {
    ChainScene scene;
    GameObject& knocked = scene.Add();
    GameObject& quiet = scene.Add();
    GameObject& stranger = GameObject::Create("Stranger");
    stranger.AddComponent<BoxCollider>();

    // An object that was never in the chain is ignored: the chain keeps its two, and the stranger
    // gets no body and no kick.
    scene.chain.RemoveStackedObject(stranger.transform());
    EXPECT_EQ(scene.chain.DampObjects().size(), 2u);
    EXPECT_EQ(stranger.GetComponent<Rigidbody>(), nullptr);

    scene.chain.RemoveStackedObject(knocked.transform());
    scene.chain.SimpleRemove(quiet.transform());
    EXPECT_TRUE(scene.chain.DampObjects().empty());
    EXPECT_EQ(scene.chain.GetDampObject(knocked.transform()), nullptr);
    EXPECT_EQ(quiet.GetComponent<Rigidbody>(), nullptr);
    EXPECT_TRUE(quiet.GetComponent<BoxCollider>()->enabled());

    auto* body = knocked.GetComponent<Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->interpolation(), RigidbodyInterpolation::Interpolate);
    EXPECT_FALSE(knocked.GetComponent<BoxCollider>()->enabled());
    scene.Step(2);  // at least one physics step applies the kick
    // The side may be either one, so only the size of the sideways speed and spin is checked. The
    // upward speed has a lower bound only, because gravity has already taken some of it.
    EXPECT_NEAR(std::abs(body->velocity().x), 3.0f, 1e-3f);
    EXPECT_GT(body->velocity().y, 8.0f);
    EXPECT_NEAR(std::abs(body->angularVelocity().x), 1.0f, 1e-3f);
}

TEST(FrontalStackManager, WhenAnObjectIsGoneFromTheSceneTheNextOneTakesItsPlace) {
    ChainScene scene;
    scene.AddGround(Vector3(0.0f, 0.5f, 0.0f));
    GameObject& gone = scene.Add();
    GameObject& next = scene.Add();
    scene.Step();
    // Destroyed without telling the chain, which has to cope with the lost entry by itself. The
    // next object then settles at z = 1, the first place, instead of 2.
    scene.engine.Destroy(gone);
    scene.Step(60);
    ExpectNear(next.transform().position(), Vector3(0.0f, 0.5f, 1.0f), 1e-3f);
}

TEST(FrontalStackManager, AnInactiveChainStaysWhereItIs) {
    ChainScene scene;
    scene.chain.active = false;
    GameObject& object = scene.Add();
    scene.Step(30);
    // A tolerance of zero: the object must not have moved at all, though 30 frames have passed.
    ExpectNear(object.transform().position(), Vector3(5.0f, 5.0f, 5.0f), 0.0f);
}

}  // namespace
}  // namespace pelmora
