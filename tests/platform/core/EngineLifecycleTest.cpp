#include "platform/core/Engine.h"
#include "platform/core/Time.h"

#include "platform/core/TestComponents.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <utility>

namespace pelmora {
namespace {

using test::kFrame;
using test::Recorder;
using Journal = std::vector<std::string>;

/// Runs a callback from its OnDestroy, to look at the scene while the frame's removals are under way.
class OnDestroyHook : public Component {
  public:
    // The hook can run as late as the engine's own shutdown, so whatever its lambda captures by
    // reference has to live until the component has been destroyed.
    explicit OnDestroyHook(std::function<void()> hook) : hook_(std::move(hook)) {}
    void OnDestroy() override { hook_(); }

  private:
    std::function<void()> hook_;
};

TEST(EngineLifecycle, ComponentsAddedOutsideABuildAwakeAtOnceAndStartBeforeTheirFirstUpdate) {
    Journal journal;  // outlives the engine, whose shutdown still writes to it
    Engine engine;
    GameObject& go = GameObject::Create("a");
    go.AddComponent<Recorder>(journal, "a", Journal{"Awake", "OnEnable", "Start", "Update", "LateUpdate"});
    // Awake and OnEnable ran inside AddComponent, before the filter was set.
    EXPECT_EQ(journal, (Journal{"a.Awake", "a.OnEnable"}));
    journal.clear();
    // The filter leaves out FixedUpdate, so the expected list does not depend on whether this
    // frame is long enough for a fixed step.
    engine.Step(kFrame);
    EXPECT_EQ(journal, (Journal{"a.Start", "a.Update", "a.LateUpdate"}));
}

TEST(EngineLifecycle, ABuildDefersAwakeUntilEveryObjectOfTheBuildExists) {
    Journal journal;  // outlives the engine, whose shutdown still writes to it
    Engine engine;
    {
        // The deferred calls run when this scope is destroyed at the closing brace, without a
        // Step. The empty journal therefore has to be checked inside the block and the filled one
        // after it. Awake and OnEnable come as a pair for one component before the next component
        // gets its Awake.
        BuildScope build(engine);
        GameObject::Create("a").AddComponent<Recorder>(journal, "a");
        GameObject::Create("b").AddComponent<Recorder>(journal, "b");
        EXPECT_TRUE(journal.empty());
    }
    EXPECT_EQ(journal, (Journal{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}));
}

TEST(EngineLifecycle, AnInactiveObjectIsAwokenAtItsFirstActivationAndStartWaitsForEnabled) {
    Journal journal;  // outlives the engine, whose shutdown still writes to it
    Engine engine;
    GameObject& go = GameObject::Create("a");
    // Deactivating has to come before AddComponent, since a component added to an active object
    // outside a build gets its Awake inside that call.
    go.SetActive(false);
    auto& rec = go.AddComponent<Recorder>(journal, "a", Journal{"Awake", "OnEnable", "Start", "OnDisable"});
    engine.Step(kFrame);
    EXPECT_TRUE(journal.empty());
    // Disabling the component before the object is activated separates two conditions: Awake needs
    // an active object, while OnEnable and Start also need an enabled component.
    rec.SetEnabled(false);
    go.SetActive(true);  // awake even though the component is disabled
    engine.Step(kFrame);
    EXPECT_EQ(journal, (Journal{"a.Awake"}));
    rec.SetEnabled(true);
    engine.Step(kFrame);
    EXPECT_EQ(journal, (Journal{"a.Awake", "a.OnEnable", "a.Start"}));
    // Switching off and on between two frames still produces both OnDisable and OnEnable. Start
    // does not come a second time, as it belongs to the first enabling and not to later ones.
    go.SetActive(false);
    go.SetActive(true);
    engine.Step(kFrame);
    EXPECT_EQ(journal, (Journal{"a.Awake", "a.OnEnable", "a.Start", "a.OnDisable", "a.OnEnable"}));
}

/// Deactivates an object (its own or a parent) in its Awake, as components that hide at creation do.
class HidesInAwake : public Recorder {
  public:
    HidesInAwake(Journal& journal, GameObject& hidden) : Recorder(journal, "hider", kSeen), hidden_(hidden) {}
    void Awake() override {
        // The call is noted before the object is hidden, so anything that SetActive triggers would
        // show up after "hider.Awake" in the journal.
        Recorder::Awake();
        hidden_.SetActive(false);
    }
    // OnDisable is listed on purpose: a component hidden before its OnEnable must not get an
    // OnDisable either, and a stray one would break the comparison.
    static inline const Journal kSeen{"Awake", "OnEnable", "Start", "Update", "OnDisable"};

  private:
    GameObject& hidden_;
};

TEST(EngineLifecycle, AnObjectHiddenInAwakeStaysQuietUntilItIsActivatedAgain) {
    struct Case {
        bool insideBuild;
        bool hideParent;
    };
    // The four cases combine adding the components directly or inside a build with hiding the
    // object itself or its parent. The expected journals are the same for all of them.
    for (const Case c : {Case{false, false}, Case{false, true}, Case{true, false}, Case{true, true}}) {
        SCOPED_TRACE(::testing::Message() << "build " << c.insideBuild << ", parent " << c.hideParent);
        Journal journal;  // outlives the engine, whose shutdown still writes to it
        Engine engine;
        GameObject& parent = GameObject::Create("parent");
        GameObject& object = GameObject::Create("object", &parent.transform());
        GameObject& hidden = c.hideParent ? parent : object;
        HidesInAwake* hider = nullptr;
        {
            // The optional lets one block serve both ways: left empty, Awake runs inside
            // AddComponent; filled, it runs when the block ends, which must happen before the
            // first Step.
            std::optional<BuildScope> build;
            if (c.insideBuild) build.emplace(engine);
            hider = &object.AddComponent<HidesInAwake>(journal, hidden);
            // Outside a build the object is already hidden when this component is added. Inside
            // one, both components exist before the hider's Awake runs, so the engine has to
            // notice the change between two deferred Awakes.
            object.AddComponent<Recorder>(journal, "later", HidesInAwake::kSeen);
        }
        engine.Step(kFrame);
        engine.Step(kFrame);
        // The component after the hider is not awoken while the object is hidden.
        EXPECT_EQ(journal, (Journal{"hider.Awake"}));
        EXPECT_FALSE(hider->isActiveAndEnabled());
        journal.clear();
        // The hider has had its Awake, so it now gets just OnEnable; a second Awake would hide the
        // object again. The later component gets its postponed Awake and OnEnable here, inside
        // SetActive, and both Starts follow in the next frame before either Update.
        hidden.SetActive(true);
        EXPECT_TRUE(hider->isActiveAndEnabled());
        engine.Step(kFrame);
        EXPECT_EQ(journal, (Journal{"hider.OnEnable", "later.Awake", "later.OnEnable", "hider.Start",
                                    "later.Start", "hider.Update", "later.Update"}));
    }
}

TEST(EngineLifecycle, DeactivatingAParentDisablesTheComponentsOfItsChildren) {
    Journal journal;  // outlives the engine, whose shutdown still writes to it
    Engine engine;
    GameObject& parent = GameObject::Create("parent");
    GameObject& child = GameObject::Create("child", &parent.transform());
    child.AddComponent<Recorder>(journal, "child", Journal{"OnEnable", "OnDisable", "Update"});
    // Drops the OnEnable that was recorded while the component was being added.
    journal.clear();
    parent.SetActive(false);
    EXPECT_FALSE(child.activeInHierarchy());
    // The child's own flag stays true while its parent is inactive. That is why reactivating the
    // parent is enough to bring the child back.
    EXPECT_TRUE(child.activeSelf());
    engine.Step(kFrame);
    EXPECT_EQ(journal, (Journal{"child.OnDisable"}));
    parent.SetActive(true);
    engine.Step(kFrame);
    EXPECT_EQ(journal, (Journal{"child.OnDisable", "child.OnEnable", "child.Update"}));
}

TEST(EngineLifecycle, AFrameRunsItsPhasesInOrderAndComponentsInCreationOrder) {
    Journal journal;  // outlives the engine, whose shutdown still writes to it
    Engine engine;
    GameObject::Create("a").AddComponent<Recorder>(journal, "a");
    GameObject::Create("b").AddComponent<Recorder>(journal, "b");
    journal.clear();
    // 0.02 s of frame time is exactly one fixed step.
    engine.Step(0.02);
    EXPECT_EQ(journal, (Journal{"a.Start", "b.Start", "a.FixedUpdate", "b.FixedUpdate", "a.Update",
                                "b.Update", "a.LateUpdate", "b.LateUpdate"}));
}

TEST(EngineLifecycle, FixedStepsFollowScaledTimeAndStopAtTimeScaleZero) {
    Journal journal;  // outlives the engine, whose shutdown still writes to it
    Engine engine;
    GameObject::Create("a").AddComponent<Recorder>(journal, "a", Journal{"FixedUpdate"});
    // Sixty frames of 1/60 s make one second, and 1 / 0.02 gives 50 fixed steps. With fewer steps
    // than frames, some frames run none and their time has to carry over to later ones.
    for (int i = 0; i < 60; ++i) engine.Step(kFrame);
    EXPECT_EQ(journal.size(), 50u);  // one second of 0.02 s steps
    journal.clear();
    Time::SetTimeScale(0.0f);
    // A second run of sixty frames at scale zero leaves the scaled clock at 1 s, while the
    // unscaled clock goes on to 2 s.
    for (int i = 0; i < 60; ++i) engine.Step(kFrame);
    EXPECT_TRUE(journal.empty());
    EXPECT_NEAR(Time::time(), 1.0f, 1e-4f);
    EXPECT_NEAR(Time::unscaledTime(), 2.0f, 1e-4f);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.0f);
    EXPECT_NEAR(Time::unscaledDeltaTime(), kFrame, 1e-6);
    // The smoothed frame time stops with the scaled one, and comes back with it at once.
    EXPECT_EQ(Time::smoothDeltaTime(), 0.0f);
    Time::SetTimeScale(1.0f);
    // No Step runs after the scale is restored, so the smoothed value has to follow the scale
    // without waiting for a frame.
    EXPECT_NEAR(Time::smoothDeltaTime(), kFrame, 1e-5);
}

// Only the engine's frame step moves the clock: nothing else can write its fields or advance it.
template <class Clock>
constexpr bool kClockWritableFromOutside = requires(Clock& clock) {
    clock.frameCount_ = 1;
}
|| requires(Clock& clock) {
    clock.Advance(0.1);
}
|| requires(Clock& clock) {
    clock.BeginFixedStep();
};
static_assert(!kClockWritableFromOutside<Time>);

TEST(EngineLifecycle, TheEnginesClockReadsTheSameAsTheSharedOne) {
    Engine engine;
    for (int i = 0; i < 3; ++i) engine.Step(0.05);
    const Time& clock = std::as_const(engine).time();
    EXPECT_EQ(clock.frames(), Time::frameCount());
    EXPECT_DOUBLE_EQ(clock.unscaledSeconds(), 0.15);
    EXPECT_FLOAT_EQ(static_cast<float>(clock.scaledSeconds()), Time::time());
    EXPECT_FLOAT_EQ(clock.scaledFrameTime(), Time::deltaTime());
    EXPECT_FLOAT_EQ(clock.unscaledFrameTime(), Time::unscaledDeltaTime());
    // 0.15 s of frames ran seven 0.02 s steps and 0.01 s into the eighth.
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime(), 0.02f);
    EXPECT_NEAR(clock.fixedStepFraction(), 0.5f, 1e-4f);
}

TEST(EngineLifecycle, TheSmoothedFrameTimeAveragesOutASingleSlowFrame) {
    Engine engine;
    // Two seconds of equal frames let the average settle on kFrame before the slow frame disturbs
    // it.
    for (int i = 0; i < 120; ++i) engine.Step(kFrame);
    EXPECT_NEAR(Time::smoothDeltaTime(), kFrame, 1e-5);
    engine.Step(0.1);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.1f);
    EXPECT_GT(Time::smoothDeltaTime(), static_cast<float>(kFrame));
    // The slow frame is 0.0833 s longer than the settled value. Staying under 0.03 s means the
    // average rises by less than 0.0133 s, or 16% of that jump.
    EXPECT_LT(Time::smoothDeltaTime(), 0.03f);
}

TEST(EngineLifecycle, DestroyTakesEffectAtTheEndOfTheFrameWithTheChildren) {
    Journal journal;  // outlives the engine, whose shutdown still writes to it
    Engine engine;
    GameObject& parent = GameObject::Create("parent");
    GameObject& child = GameObject::Create("child", &parent.transform());
    parent.AddComponent<Recorder>(journal, "parent", Journal{"Update", "OnDisable", "OnDestroy"});
    child.AddComponent<Recorder>(journal, "child", Journal{"Update", "OnDisable", "OnDestroy"});
    // The Ref tests false once its object is gone. The plain references to parent and child must
    // not be used after the Step that removes them, so the checks after it go through the Ref and
    // a lookup by name.
    Ref<GameObject> childRef(child);
    engine.Step(kFrame);
    journal.clear();
    engine.Destroy(parent);
    EXPECT_TRUE(childRef);  // still there until the frame ends
    EXPECT_EQ(GameObject::Find("child"), &child);
    engine.Step(kFrame);
    // Both objects still get the Update of the frame in which they are removed. The child is then
    // taken down completely, OnDisable before OnDestroy, before its parent is touched.
    EXPECT_EQ(journal, (Journal{"parent.Update", "child.Update", "child.OnDisable", "child.OnDestroy",
                                "parent.OnDisable", "parent.OnDestroy"}));
    EXPECT_FALSE(childRef);
    EXPECT_EQ(GameObject::Find("child"), nullptr);
    EXPECT_TRUE(engine.objects().empty());
}

TEST(EngineLifecycle, LaterRemovalsOfTheFrameNoLongerFindWhatWasRemovedBefore) {
    Journal journal;  // outlives the engine, whose shutdown still writes to it
    Engine engine;
    GameObject& first = GameObject::Create("first");
    first.AddComponent<Recorder>(journal, "first", Journal{"OnDestroy"});
    GameObject& second = GameObject::Create("second");
    second.AddComponent<OnDestroyHook>([&] {
        journal.push_back(GameObject::Find("first") ? "found first" : "first gone");
        // Passing true includes inactive objects, so "recorder gone" means that the component has
        // been removed and not merely switched off.
        journal.push_back(engine.FindObjectOfType<Recorder>(true) ? "found recorder" : "recorder gone");
    });
    // Requests are handled newest first, so asking for second before first makes first disappear
    // before this object's hook looks for it.
    engine.Destroy(second);
    engine.Destroy(first);  // the newest request goes first
    engine.Step(kFrame);
    EXPECT_EQ(journal, (Journal{"first.OnDestroy", "first gone", "recorder gone"}));
    EXPECT_TRUE(engine.objects().empty());
}

TEST(EngineLifecycle, ARemovedComponentLeavesItsObjectRunning) {
    Journal journal;  // outlives the engine, whose shutdown still writes to it
    Engine engine;
    GameObject& go = GameObject::Create("a");
    auto& first = go.AddComponent<Recorder>(journal, "first", Journal{"Update", "OnDestroy"});
    go.AddComponent<Recorder>(journal, "second", Journal{"Update"});
    // Removing a component waits for the end of the frame too: it still gets one Update, then
    // OnDestroy, and the next frame updates just the second component. The reference must not be
    // used after the first Step.
    engine.Destroy(first);
    engine.Step(kFrame);
    engine.Step(kFrame);
    EXPECT_EQ(journal, (Journal{"first.Update", "second.Update", "first.OnDestroy", "second.Update"}));
    EXPECT_EQ(go.components().size(), 1u);
}

TEST(EngineLifecycle, ApplicationEventsReachEveryLiveComponent) {
    Journal journal;  // outlives the engine, whose shutdown still writes to it
    Engine engine;
    GameObject::Create("a").AddComponent<Recorder>(journal, "a",
                                                   Journal{"Focus(false)", "Pause(true)", "Quit"});
    GameObject& inactive = GameObject::Create("b");
    inactive.AddComponent<Recorder>(journal, "b", Journal{"Focus(false)", "Pause(true)", "Quit"});
    inactive.SetActive(false);
    engine.SendApplicationFocus(false);
    engine.SendApplicationPause(true);
    engine.Quit();
    engine.Quit();  // once only
    EXPECT_TRUE(engine.quitRequested());
    EXPECT_EQ(journal, (Journal{"a.Focus(false)", "b.Focus(false)", "a.Pause(true)", "b.Pause(true)",
                                "a.Quit", "b.Quit"}));
}

TEST(EngineLifecycle, ShutdownDestroysEveryObjectAndCallsOnDestroy) {
    // Declared outside the block because the engine's destructor does the writing here, and the
    // journal is read after that. Objects are destroyed newest first, the reverse of the order in
    // which frames update them.
    Journal journal;
    {
        Engine engine;
        GameObject::Create("a").AddComponent<Recorder>(journal, "a", Journal{"OnDestroy"});
        GameObject::Create("b").AddComponent<Recorder>(journal, "b", Journal{"OnDestroy"});
    }
    EXPECT_EQ(journal, (Journal{"b.OnDestroy", "a.OnDestroy"}));
}

TEST(EngineLifecycle, ShutdownAlsoDestroysObjectsMadeByOnDestroyAndTheNewestGoFirst) {
    Journal journal;
    {
        Engine engine;
        GameObject::Create("a").AddComponent<Recorder>(journal, "a", Journal{"OnDestroy"});
        GameObject::Create("b").AddComponent<OnDestroyHook>([&] {
            journal.push_back("b.OnDestroy");
            // Shutdown has started when this object is created. Being the newest one left, it goes
            // before "a", which gives b, late, a.
            GameObject::Create("late").AddComponent<Recorder>(journal, "late", Journal{"OnDestroy"});
        });
        // The engine's destructor still runs after this explicit call, and the journal is compared
        // after both, so the second shutdown must not repeat any OnDestroy.
        engine.Shutdown();
        EXPECT_TRUE(engine.objects().empty());
    }
    EXPECT_EQ(journal, (Journal{"b.OnDestroy", "late.OnDestroy", "a.OnDestroy"}));
}

TEST(EngineLifecycle, ObjectsAreFoundByTagNameAndComponentType) {
    Journal journal;  // outlives the engine, whose shutdown still writes to it
    Engine engine;
    GameObject& player = GameObject::Create("girl");
    player.SetTag("Player");
    GameObject& hidden = GameObject::Create("hidden");
    hidden.SetTag("Player");
    hidden.AddComponent<Recorder>(journal, "h");
    hidden.SetActive(false);
    player.AddComponent<Recorder>(journal, "p");
    EXPECT_EQ(GameObject::FindWithTag("Player"), &player);
    // Two objects carry the tag, but the inactive one does not count. The lookups by type skip it
    // as well unless they are given true.
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Player").size(), 1u);
    EXPECT_EQ(engine.FindObjectsOfType<Recorder>().size(), 1u);
    EXPECT_EQ(engine.FindObjectsOfType<Recorder>(true).size(), 2u);
    EXPECT_EQ(engine.FindObjectOfType<Recorder>(), player.GetComponent<Recorder>());
}

// Searches by tag walk only the tagged objects: they must answer in creation order however the tags
// were given, taken back or outlived.
TEST(EngineLifecycle, SearchesByTagAnswerInCreationOrderAsTagsComeAndGo) {
    Engine engine;
    GameObject& first = GameObject::Create("first");
    GameObject& second = GameObject::Create("second");
    GameObject& third = GameObject::Create("third");
    third.SetTag("Gate");
    first.SetTag("Gate");
    second.SetTag("Gate");
    second.SetTag("Untagged");
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Gate"), (std::vector<GameObject*>{&first, &third}));
    engine.Destroy(first);
    engine.Step(kFrame);
    second.SetTag("Gate");
    EXPECT_EQ(GameObject::FindWithTag("Gate"), &second);
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Gate"), (std::vector<GameObject*>{&second, &third}));
    EXPECT_EQ(GameObject::FindGameObjectsWithTag("Untagged"), std::vector<GameObject*>{});
    EXPECT_EQ(GameObject::FindWithTag("Wall"), nullptr);
}

TEST(EngineLifecycle, ComponentLookupsSearchParentsAndChildren) {
    Journal journal;  // outlives the engine, whose shutdown still writes to it
    Engine engine;
    GameObject& root = GameObject::Create("root");
    GameObject& mid = GameObject::Create("mid", &root.transform());
    GameObject& leafA = GameObject::Create("leafA", &mid.transform());
    GameObject& leafB = GameObject::Create("leafB", &mid.transform());
    auto& onRoot = root.AddComponent<Recorder>(journal, "root");
    auto& onA = leafA.AddComponent<Recorder>(journal, "a");
    auto& onB = leafB.AddComponent<Recorder>(journal, "b");
    // A search through the parents starts at the object itself, so leafA finds its own component;
    // mid has none and gets the one on root.
    EXPECT_EQ(leafA.GetComponentInParent<Recorder>(), &onA);
    EXPECT_EQ(mid.GetComponentInParent<Recorder>(), &onRoot);
    EXPECT_EQ(mid.GetComponentInChildren<Recorder>(), &onA);
    leafA.SetActive(false);
    // With leafA inactive the search passes on to leafB, while the argument true brings leafA back
    // as the first match.
    EXPECT_EQ(mid.GetComponentInChildren<Recorder>(), &onB);
    EXPECT_EQ(mid.GetComponentInChildren<Recorder>(true), &onA);
    // The root's own component is part of the result: root and b make two, and the inactive a
    // makes three.
    EXPECT_EQ(root.GetComponentsInChildren<Recorder>().size(), 2u);
    EXPECT_EQ(root.GetComponentsInChildren<Recorder>(true).size(), 3u);
}

}  // namespace
}  // namespace pelmora
