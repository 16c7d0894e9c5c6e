// Trigger messages through the loop: enter, stay and exit counts over physics steps, the pairs that
// send them, and pairs ended by disabling, deactivation and removal.
#include "platform/physics/PhysicsTestScene.h"

#include "platform/core/Time.h"
#include "platform/physics/Rigidbody.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace pelmora {
namespace {

using Journal = std::vector<std::string>;

// One frame of exactly one physics step.
constexpr double kStep = 0.02;

/// Writes "<message> <other object>" for every trigger message its object receives.
class TriggerJournal : public Component {
  public:
    // Keeps only a reference, so the journal has to outlive this component, including any exit
    // sent while the engine shuts down.
    explicit TriggerJournal(Journal& journal) : journal_(journal) {}
    // Optional reaction to an enter. It runs after the entry is written, so messages caused by the
    // reaction appear later in the journal than the enter itself.
    std::function<void(Collider&)> onEnter;

  protected:
    void OnTriggerEnter(Collider& other) override {
        Note("enter", other);
        if (onEnter) onEnter(other);
    }
    void OnTriggerStay(Collider& other) override { Note("stay", other); }
    // The entry reads the other object's name, so that object must still be usable when its exit
    // is sent, even if the exit comes from destroying it.
    void OnTriggerExit(Collider& other) override { Note("exit", other); }

  private:
    void Note(const char* message, Collider& other) {
        // The inner parentheses build a std::string first; without them this would add two
        // character pointers.
        journal_.push_back(message + (" " + other.gameObject().name()));
    }
    Journal& journal_;
};

long Count(const Journal& journal, const std::string& entry) {
    return std::count(journal.begin(), journal.end(), entry);
}

/// A sphere on a kinematic body (the ball) placed by the test, and a unit box (the zone) at the origin.
struct TriggerScene {
    Journal ballHeard;  // outlive the engine, whose shutdown may still send exits
    Journal zoneHeard;
    Engine engine;
    // Starts five units from the zone, clear of it, so a scene begins without a pair until a test
    // moves the ball.
    Collider& ball = testing::MakeCollider(ColliderKind::Sphere, {-5, 0, 0}, 0, "ball");
    Collider& zone = testing::MakeCollider(ColliderKind::Box, {0, 0, 0}, 0, "zone");
    Rigidbody& body = ball.gameObject().AddComponent<Rigidbody>();
    TriggerJournal& ballJournal = ball.gameObject().AddComponent<TriggerJournal>(ballHeard);
    TriggerJournal& zoneJournal = zone.gameObject().AddComponent<TriggerJournal>(zoneHeard);

    TriggerScene() {
        // Set before any step has run, so gravity never gets to move the ball and it stays where a
        // test puts it.
        body.SetIsKinematic(true);
        zone.SetIsTrigger(true);
    }
    void Steps(int count) {
        for (int i = 0; i < count; ++i) engine.Step(kStep);
    }
    // Only moves the transform. The messages that follow from the move come with later physics
    // steps, so a test has to call Steps before reading a journal.
    void PlaceBall(float x) { ball.transform().SetPosition({x, 0, 0}); }
};

TEST(TriggerMessages, APairEntersOnceStaysEachStepAndExitsOnceWhenOneIsATriggerAndOneOnABody) {
    struct Case {
        const char* name;
        bool ballTrigger;
        bool zoneTrigger;
        bool ballBody;
        bool zoneBody;
        // Both sides hear the messages or neither does. A pair sends when at least one collider is
        // a trigger and at least one has an enabled body.
        bool sends;
    };
    const Case cases[] = {
        {"solid body into a trigger", false, true, true, false, true},
        {"trigger body over a solid", true, false, true, false, true},
        {"two bodies, found once", false, true, true, true, true},
        {"two triggers without a body", true, true, false, false, false},
        {"two solids", false, false, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TriggerScene scene;
        // These flags replace what the TriggerScene constructor set, before the first step can act
        // on them.
        scene.ball.SetIsTrigger(c.ballTrigger);
        scene.zone.SetIsTrigger(c.zoneTrigger);
        // A case without a body on the ball disables the component instead of removing it, so a
        // disabled body must count as none.
        scene.body.SetEnabled(c.ballBody);
        if (c.zoneBody) scene.zone.gameObject().AddComponent<Rigidbody>().SetIsKinematic(true);
        // Two steps apart first. The expected journals begin with the enter, so a message sent at
        // a distance would fail the comparison.
        scene.Steps(2);
        scene.PlaceBall(0.8f);  // overlaps the box by 0.2
        // The first of the five steps sends the enter and no stay; the other four send one stay
        // each.
        scene.Steps(5);
        scene.PlaceBall(5.0f);
        // The first step after the move sends the exit, and the remaining two must add nothing.
        // Comparing whole journals also catches a pair that is found twice when both sides have
        // bodies.
        scene.Steps(3);
        const Journal expectedBall =
            c.sends ? Journal{"enter zone", "stay zone", "stay zone", "stay zone", "stay zone", "exit zone"}
                    : Journal{};
        const Journal expectedZone =
            c.sends ? Journal{"enter ball", "stay ball", "stay ball", "stay ball", "stay ball", "exit ball"}
                    : Journal{};
        EXPECT_EQ(scene.ballHeard, expectedBall);
        EXPECT_EQ(scene.zoneHeard, expectedZone);
    }
}

TEST(TriggerMessages, ABodyMovedByThePhysicsStepIsSeenWhereItMoved) {
    TriggerScene scene;
    scene.body.SetIsKinematic(false);
    scene.body.SetUseGravity(false);
    scene.body.SetVelocity({5, 0, 0});  // 0.1 a step: touches the box from x -1 to 1
    scene.Steps(100);
    EXPECT_EQ(Count(scene.zoneHeard, "enter ball"), 1);
    EXPECT_EQ(Count(scene.zoneHeard, "exit ball"), 1);
    // The ball covers the 2 units of contact in 20 steps. One more or less is accepted because at
    // x = -1 and x = 1 the surfaces only just touch.
    EXPECT_NEAR(Count(scene.zoneHeard, "stay ball"), 20, 1);
    ASSERT_FALSE(scene.zoneHeard.empty());
    EXPECT_EQ(scene.zoneHeard.back(), "exit ball");
    // Nothing is sent while time stands still.
    scene.ball.transform().SetPosition({0, 0, 0});
    // The ball now sits inside the zone, where any physics step would add a second enter. At time
    // scale 0 the ten frames must not run one.
    Time::SetTimeScale(0.0f);
    scene.Steps(10);
    EXPECT_EQ(Count(scene.zoneHeard, "enter ball"), 1);
}

TEST(TriggerMessages, APairEndsWithAnExitWhenEitherSideLeavesTheWorld) {
    struct Case {
        const char* name;
        std::function<void(TriggerScene&)> end;
        bool zoneGone;   // else the ball's side is gone and the zone hears the exit
        int staysAfter;  // a removal waits for the end of the frame, a body's for the next step
    };
    const Case cases[] = {
        {"zone collider disabled", [](TriggerScene& s) { s.zone.SetEnabled(false); }, true, 0},
        {"zone deactivated", [](TriggerScene& s) { s.zone.gameObject().SetActive(false); }, true, 0},
        {"zone destroyed", [](TriggerScene& s) { s.engine.Destroy(s.zone.gameObject()); }, true, 1},
        {"zone collider destroyed", [](TriggerScene& s) { s.engine.Destroy(s.zone); }, true, 1},
        {"ball's body disabled", [](TriggerScene& s) { s.body.SetEnabled(false); }, false, 0},
        {"ball's body destroyed", [](TriggerScene& s) { s.engine.Destroy(s.body); }, false, 1},
        {"ball's parent deactivated",
         [](TriggerScene& s) {
             GameObject& parent = GameObject::Create("parent");
             s.ball.transform().SetParent(&parent.transform(), true);
             // The ball's own active flag is not changed; switching off an ancestor is enough to
             // end the pair.
             parent.SetActive(false);
         },
         false, 0},
        {"ball destroyed", [](TriggerScene& s) { s.engine.Destroy(s.ball.gameObject()); }, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TriggerScene scene;
        scene.PlaceBall(0.0f);
        // Gives the common beginning of every case: one enter and two stays. The ending is then
        // applied between frames, not from inside a message.
        scene.Steps(3);
        c.end(scene);
        scene.Steps(4);
        // The exit is read on the side that remains, and its entries name the side that left. With
        // the zone gone, the ball's journal must end in "exit zone".
        const std::string other = c.zoneGone ? "zone" : "ball";
        Journal expected{"enter " + other, "stay " + other, "stay " + other};
        // For a destroyed object or component this adds one more stay, because the next step still
        // runs with the pair intact and the removal follows it. Disabling or deactivating adds
        // none.
        expected.insert(expected.end(), static_cast<size_t>(c.staysAfter), "stay " + other);
        expected.push_back("exit " + other);
        // Four steps ran after the ending, so an exact match also shows that the exit is sent once
        // and nothing comes after it.
        EXPECT_EQ(c.zoneGone ? scene.ballHeard : scene.zoneHeard, expected);
    }
}

TEST(TriggerMessages, AColliderEnabledAgainEntersAgain) {
    TriggerScene scene;
    scene.PlaceBall(0.0f);
    scene.Steps(2);
    scene.zone.SetEnabled(false);
    scene.zone.SetEnabled(true);  // within one frame: the pair ends and starts again
    scene.Steps(1);
    // The collider is enabled again before the next step could notice a difference, yet the exit
    // must not be swallowed: it stands between the old pair's stay and the new pair's enter.
    EXPECT_EQ(scene.ballHeard, (Journal{"enter zone", "stay zone", "exit zone", "enter zone"}));
}

TEST(TriggerMessages, AHandlerThatRemovesTheOtherObjectOnEnterGetsOneExitAndNothingAfter) {
    struct Case {
        const char* name;
        std::function<void(Engine&, GameObject&)> remove;
    };
    const Case cases[] = {
        {"destroys it", [](Engine& engine, GameObject& other) { engine.Destroy(other); }},
        {"deactivates it", [](Engine&, GameObject& other) { other.SetActive(false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TriggerScene scene;
        Engine& engine = scene.engine;
        // The captured references stay valid because the case array and the scene's engine both
        // outlive the steps below.
        scene.zoneJournal.onEnter = [&engine, &c](Collider& other) { c.remove(engine, other.gameObject()); };
        scene.PlaceBall(0.0f);
        scene.Steps(4);
        // Three more steps follow the enter, and none may add a stay or a second exit, whether the
        // ball is destroyed or only deactivated.
        EXPECT_EQ(scene.zoneHeard, (Journal{"enter ball", "exit ball"}));
        // Only the first entry is fixed here; what else the ball hears is left open.
        EXPECT_EQ(scene.ballHeard.front(), "enter zone");
    }
}

TEST(TriggerMessages, CollidersOfOneBodyNeverPairWithEachOther) {
    Journal heard;
    Engine engine;
    Collider& solid = testing::MakeCollider(ColliderKind::Box, {0, 0, 0}, 0, "solid");
    solid.gameObject().AddComponent<Rigidbody>().SetIsKinematic(true);
    solid.gameObject().AddComponent<TriggerJournal>(heard);
    // The child has no body of its own and belongs to its parent's. Without that rule this would
    // be a sending pair: a trigger overlapping a solid, with a body involved.
    GameObject& child = GameObject::Create("sensor", &solid.transform());
    child.AddComponent<SphereCollider>().SetIsTrigger(true);
    child.AddComponent<TriggerJournal>(heard);
    // Both objects write to the same journal, so one empty check covers either side.
    for (int i = 0; i < 5; ++i) engine.Step(kStep);
    EXPECT_TRUE(heard.empty());
}

}  // namespace
}  // namespace pelmora
