// Behaviour of the animation state machine through the engine loop.
#include "platform/core/Engine.h"
#include "platform/core/LogCapture.h"
#include "platform/animation/AnimationEventReceiver.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorControllerLoader.h"

#include "TestFrames.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace pelmora {
namespace {

using test::kFrame;

// Records every clip event it is told about, with the state it came from.
class EventRecorder : public Component, public AnimationEventReceiver {
  public:
    // Kept in the order of arrival, so comparing the whole vector checks the order of events as
    // well as their count.
    std::vector<std::string> names;
    // Returning true accepts any name, so while a recorder sits on the animator's object no clip
    // event counts as unheard.
    bool OnAnimationEvent(std::string_view name, const AnimationEventArgs& args) override {
        names.push_back(std::string(name) + "@" + std::string(args.stateName));
        return true;
    }
};

// Idle loops; the Sword trigger starts a half-second attack that fires at 0.4, finishes at 0.9 and
// returns to Idle when its clip ends.
std::shared_ptr<AnimatorController> AttackController() {
    // Event times are fractions of the state's length: in the 0.5 s attack, 0.4 falls at 0.2 s and
    // 0.9 at 0.45 s. The tests below rely on these figures.
    auto c = std::make_shared<AnimatorController>();
    c->name = "Attacker";
    c->AddParameter("Sword", AnimatorParameterType::Trigger);
    AnimatorLayer& base = c->AddLayer("Base");
    base.AddState("Idle", 1.0f, true).AddTransition("Attack").When("Sword", AnimatorConditionMode::If);
    AnimatorState& attack = base.AddState("Attack", 0.5f, false);
    // Added latest first on purpose for the checks: events must be raised by their time, not in
    // the order they were added.
    attack.AddEvent(0.9f, "AttackFinished").AddEvent(0.4f, "ProjectileFired");
    // With no condition, reaching the end of the clip is enough to leave.
    attack.AddTransition("Idle").ExitAt(1.0f);
    return c;
}

struct AnimatorScene {
    Engine engine;
    GameObject& object = GameObject::Create("Girl");
    Animator& animator = object.AddComponent<Animator>();
    EventRecorder& recorder = object.AddComponent<EventRecorder>();

    explicit AnimatorScene(std::shared_ptr<AnimatorController> controller) {
        animator.SetController(std::move(controller));
    }
    void Run(double seconds) { test::StepSeconds(engine, seconds); }
    std::string State(int layer = 0) const { return std::string(animator.GetCurrentStateInfo(layer).name); }
};

TEST(Animator, ATriggeredAttackRaisesItsTwoEventsInOrderAndReturnsToIdle) {
    AnimatorScene scene(AttackController());
    scene.Run(0.1);
    scene.animator.SetTrigger("Sword");
    scene.engine.Step(kFrame);
    EXPECT_EQ(scene.State(), "Attack");
    scene.Run(0.15);  // 0.2 s into the attack: before the projectile moment
    EXPECT_TRUE(scene.recorder.names.empty());
    // Brings the attack to at least 0.55 s, past both marks and the 0.5 s end, so the return to
    // Idle shows as well.
    scene.Run(0.4);
    EXPECT_EQ(scene.recorder.names,
              (std::vector<std::string>{"ProjectileFired@Attack", "AttackFinished@Attack"}));
    EXPECT_EQ(scene.State(), "Idle");
}

TEST(Animator, ATriggerIsConsumedByTheTransitionItFires) {
    AnimatorScene scene(AttackController());
    scene.animator.SetTrigger("Sword");
    scene.engine.Step(kFrame);
    EXPECT_FALSE(scene.animator.GetTrigger("Sword"));
    // Long enough for several 0.5 s attacks, so a trigger that stayed set would record more than
    // two events.
    scene.Run(3.0);
    EXPECT_EQ(scene.recorder.names.size(), 2u);  // one attack, not one per frame or per loop
    EXPECT_EQ(scene.State(), "Idle");
}

TEST(Animator, ATriggerSetWhereNoTransitionTakesItWaitsUntilOneDoes) {
    AnimatorScene scene(AttackController());
    scene.animator.SetTrigger("Sword");
    scene.Run(0.2);
    scene.animator.SetTrigger("Sword");  // mid-attack: Attack has no transition on Sword
    // About 0.4 s in all, so the 0.5 s attack is still running and the trigger must still be
    // pending.
    scene.Run(0.2);
    EXPECT_TRUE(scene.animator.GetTrigger("Sword"));
    // The first attack ends at about 0.5 s, the waiting trigger starts another from Idle, and that
    // one ends at about 1 s, inside the 1.4 s run so far. Two events each make four.
    scene.Run(1.0);
    EXPECT_EQ(scene.recorder.names.size(), 4u);  // a second attack followed the first
    EXPECT_FALSE(scene.animator.GetTrigger("Sword"));
}

TEST(Animator, SpeedZeroHoldsThePoseAtTheNormalisedTimeItWasPlayedAt) {
    AnimatorScene scene(AttackController());
    scene.animator.SetSpeed(0.0f);
    // The third argument is a normalised time. 0.3 lies before the first mark at 0.4, so holding
    // there must raise nothing.
    scene.animator.Play("Attack", 0, 0.3f);
    scene.Run(2.0);
    const AnimatorStateInfo info = scene.animator.GetCurrentStateInfo(0);
    EXPECT_TRUE(info.IsName("Attack"));
    EXPECT_FLOAT_EQ(info.normalizedTime, 0.3f);
    EXPECT_TRUE(scene.recorder.names.empty());
    // The speed is still zero, so the next step adds no time. The exit at 1.0 opens only because
    // 1.6 is already past it.
    scene.animator.Play("Attack", 0, 1.6f);  // past the end of a clip that does not loop
    scene.engine.Step(kFrame);
    EXPECT_EQ(scene.State(), "Idle");  // its exit is open once the end is passed
}

TEST(Animator, ALongFrameRaisesTheEventsOfEveryLoopItCrosses) {
    auto c = std::make_shared<AnimatorController>();
    // The mark at 0.0 checks the edge: the very first step must include the instant the state
    // starts at, not just times after it.
    c->AddLayer("Base").AddState("Spin", 0.1f, true).AddEvent(0.5f, "Tick").AddEvent(0.0f, "Start");
    AnimatorScene scene(c);
    // Start falls at 0, 1 and 2 cycles and Tick at 0.5, 1.5 and 2.5, all below 2.7, which gives
    // six events in alternation.
    scene.engine.Step(0.27);  // 2.7 cycles in one frame
    EXPECT_EQ(scene.recorder.names, (std::vector<std::string>{"Start@Spin", "Tick@Spin", "Start@Spin",
                                                              "Tick@Spin", "Start@Spin", "Tick@Spin"}));
    // For a looping state the normalised time is not wrapped: the whole part counts finished loops
    // and the fraction is the place in the current one.
    EXPECT_NEAR(scene.animator.GetCurrentStateInfo(0).normalizedTime, 2.7f, 1e-4f);
}

TEST(Animator, SpeedScalesPlaybackAndTimeScaleZeroStopsIt) {
    AnimatorScene scene(AttackController());
    scene.animator.SetSpeed(2.0f);
    // 0.25 s at double speed is 0.5 s of the 1 s Idle clip, hence 0.5.
    scene.Run(0.25);
    EXPECT_NEAR(scene.animator.GetCurrentStateInfo(0).normalizedTime, 0.5f, 1e-3f);
    // The animator's own speed stays at 2, so only the time scale can be what holds the time
    // still.
    Time::SetTimeScale(0.0f);
    scene.Run(1.0);
    EXPECT_NEAR(scene.animator.GetCurrentStateInfo(0).normalizedTime, 0.5f, 1e-3f);
}

TEST(Animator, ALoopingExitTimeBelowOneWaitsForTheNextCycle) {
    auto c = std::make_shared<AnimatorController>();
    c->AddParameter("Stop", AnimatorParameterType::Bool);
    AnimatorLayer& base = c->AddLayer("Base");
    // Both parts must hold: the exit mark has to be reached and Stop has to be true at that point.
    base.AddState("Walk", 1.0f, true)
        .AddTransition("Rest")
        .ExitAt(0.5f)
        .When("Stop", AnimatorConditionMode::If);
    base.AddState("Rest", 1.0f, true);
    AnimatorScene scene(c);
    scene.Run(0.7);
    // Set at 0.7, after this cycle's mark at 0.5 has gone by. If an exit only asked whether the
    // time was beyond 0.5, Walk would end on the next step.
    scene.animator.SetBool("Stop", true);
    scene.Run(0.7);  // normalised 1.4: the mark of the second cycle is still ahead
    EXPECT_EQ(scene.State(), "Walk");
    // Takes the time from 1.4 to about 1.6, over the second mark at 1.5. The 0.1 s left over
    // becomes 0.1 in Rest, which is also 1 s long.
    scene.Run(0.2);
    EXPECT_EQ(scene.State(), "Rest");
    // The time past the mark is carried into the new state.
    EXPECT_NEAR(scene.animator.GetCurrentStateInfo(0).normalizedTime, 0.1f, 0.02f);
}

// One row of the condition table: a parameter of `type` is set to `value`, compared by `mode` with
// `threshold`, and `moves` says whether the machine should go from A to B.
struct ConditionCase {
    AnimatorParameterType type;
    AnimatorConditionMode mode;
    float threshold;
    // Bools are given as 0 or 1, and integers are small enough for a float to hold exactly.
    float value;  // written as the parameter's kind
    bool moves;
};

TEST(Animator, TransitionConditionsCompareBoolsIntegersAndFloats) {
    using T = AnimatorParameterType;
    using M = AnimatorConditionMode;
    // The bool rows pass 0 as the threshold because their modes test only the flag. The row asking
    // whether 2 is greater than 2 pins the comparison as strict.
    const ConditionCase cases[] = {
        {T::Bool, M::If, 0, 1, true},           {T::Bool, M::If, 0, 0, false},
        {T::Bool, M::IfNot, 0, 0, true},        {T::Int, M::Equals, 2, 2, true},
        {T::Int, M::Equals, 2, 1, false},       {T::Int, M::NotEqual, 2, 1, true},
        {T::Int, M::Greater, 2, 2, false},      {T::Int, M::Greater, 2, 3, true},
        {T::Int, M::Less, 2, 1, true},          {T::Float, M::Greater, 0.5f, 0.6f, true},
        {T::Float, M::Less, 0.5f, 0.6f, false},
    };
    for (const ConditionCase& k : cases) {
        auto c = std::make_shared<AnimatorController>();
        AnimatorParameter& p = c->AddParameter("P", k.type);
        p.defaultInt = -100;  // never satisfies the int cases on its own
        AnimatorLayer& base = c->AddLayer("Base");
        // There is no exit time, so the condition alone decides and a single step is enough to see
        // the result.
        base.AddState("A", 1.0f, true).AddTransition("B").When("P", k.mode, k.threshold);
        base.AddState("B", 1.0f, true);
        AnimatorScene scene(c);
        // The setter has to match the parameter's kind, since a mismatched one is logged and
        // ignored.
        if (k.type == T::Bool) scene.animator.SetBool("P", k.value != 0);
        if (k.type == T::Int) scene.animator.SetInteger("P", static_cast<int>(k.value));
        if (k.type == T::Float) scene.animator.SetFloat("P", k.value);
        scene.engine.Step(kFrame);
        EXPECT_EQ(scene.State(), k.moves ? "B" : "A")
            << "mode " << static_cast<int>(k.mode) << " value " << k.value;
    }
}

TEST(Animator, AnAnyStateTransitionLeavesWhicheverStatePlaysButDoesNotRestartItsTarget) {
    auto c = std::make_shared<AnimatorController>();
    c->AddParameter("Dead", AnimatorParameterType::Bool);
    AnimatorLayer& base = c->AddLayer("Base");
    base.AddState("Idle", 1.0f, true);
    base.AddState("Die", 1.0f, false);
    base.AddAnyStateTransition("Die").When("Dead", AnimatorConditionMode::If);
    AnimatorScene scene(c);
    // Unlike a trigger, a bool is not consumed, so the condition holds on every later frame too.
    scene.animator.SetBool("Dead", true);
    scene.Run(0.5);
    EXPECT_EQ(scene.State(), "Die");
    // A transition that restarted its own target would keep this near zero. Half a second into the
    // 1 s clip shows that Die was entered once and left to play.
    EXPECT_NEAR(scene.animator.GetCurrentStateInfo(0).normalizedTime, 0.5f, 0.02f);
}

TEST(Animator, ALayerAtWeightZeroRaisesNoEventsAndWeightsAreClamped) {
    auto c = AttackController();
    // The second layer gets index 1. Its mark comes 0.1 s into each 0.2 s loop.
    c->AddLayer("Upper", 0.0f).AddState("Wave", 0.2f, true).AddEvent(0.5f, "Wave");
    AnimatorScene scene(c);
    EXPECT_EQ(scene.animator.GetLayerIndex("Upper"), 1);
    // Two and a half loops of Wave, so marks would have been heard if the weight did not silence
    // them. The base layer stays in Idle, which has no events.
    scene.Run(0.5);
    EXPECT_TRUE(scene.recorder.names.empty());
    scene.animator.SetLayerWeight(1, 3.0f);
    EXPECT_FLOAT_EQ(scene.animator.GetLayerWeight(1), 1.0f);
    // One full loop of Wave, so its mark comes round once wherever in the loop the layer stands.
    scene.Run(0.2);
    EXPECT_EQ(scene.recorder.names, (std::vector<std::string>{"Wave@Wave"}));
}

TEST(Animator, ParametersSetBeforeTheFirstFrameReachTheStateMachine) {
    Engine engine;
    Animator* animator = nullptr;
    {
        // Everything is set while the build scope is open, so the trigger has to last until the
        // first step, which then takes the transition.
        BuildScope build(engine);
        animator = &GameObject::Create("Man").AddComponent<Animator>();
        animator->SetController(AttackController());
        animator->SetTrigger("Sword");
    }
    engine.Step(kFrame);
    EXPECT_TRUE(animator->GetCurrentStateInfo(0).IsName("Attack"));
}

TEST(Animator, ReEnablingReturnsToTheDefaultStateAndParameters) {
    AnimatorScene scene(AttackController());
    scene.animator.SetTrigger("Sword");
    scene.engine.Step(kFrame);
    // The first trigger was used up on entering Attack. This one stays pending there, so the test
    // can tell whether parameters are reset along with the state.
    scene.animator.SetTrigger("Sword");
    scene.object.SetActive(false);
    // Nothing steps the engine before the checks, so the reset must be complete as soon as the
    // object is active again.
    scene.object.SetActive(true);
    EXPECT_EQ(scene.State(), "Idle");
    EXPECT_FALSE(scene.animator.GetTrigger("Sword"));
}

TEST(Animator, UnknownParametersAndStatesAreLoggedAndIgnored) {
    LogCapture logs;
    AnimatorScene scene(AttackController());
    // Sword exists but is a trigger. If the wrong setter took effect, the step below would start
    // an attack and the final check for Idle would fail.
    scene.animator.SetBool("Sword", true);
    scene.animator.SetTrigger("Missing");
    scene.animator.Play("Nowhere");
    scene.engine.Step(kFrame);
    EXPECT_TRUE(logs.Contains(LogLevel::Warning, "'Sword' is a trigger, not a bool"));
    EXPECT_TRUE(logs.Contains(LogLevel::Warning, "'Missing' does not exist"));
    EXPECT_TRUE(logs.Contains(LogLevel::Warning, "'Nowhere'"));
    EXPECT_EQ(scene.State(), "Idle");
}

// A receiver that knows only some names, registered as a table.
class Relay : public Component, public AnimationEventReceiver {
  public:
    int fired = 0;
    Relay() {
        // Names outside the table are not taken by this component, so AttackFinished goes unheard
        // unless something else accepts it.
        RegisterAnimationEvent("ProjectileFired", [this] { ++fired; });
    }
};

TEST(Animator, ClipEventsReachEveryComponentThatKnowsTheNameAndUnheardOnesAreLogged) {
    LogCapture logs;
    AnimatorScene scene(AttackController());
    Relay& relay = scene.object.AddComponent<Relay>();
    relay.SetEnabled(false);  // messages reach disabled components too
    Relay& child = GameObject::Create("Child", &scene.object.transform()).AddComponent<Relay>();
    scene.animator.SetTrigger("Sword");
    scene.Run(0.6);
    EXPECT_EQ(relay.fired, 1);
    EXPECT_EQ(child.fired, 0);  // only the animator's own object hears its clips
    // The relay does not know AttackFinished, but the recorder accepts it, and one receiver is
    // enough to prevent the warning.
    EXPECT_FALSE(logs.Contains(LogLevel::Warning, "no receiver"));
    scene.object.GetComponent<EventRecorder>()->SetEnabled(true);
    Engine& engine = scene.engine;
    // From here on AttackFinished has no taker, while the relay still hears ProjectileFired.
    // `scene.recorder` must not be used after this.
    engine.Destroy(scene.recorder);
    engine.Step(kFrame);
    scene.animator.SetTrigger("Sword");
    scene.Run(0.6);
    EXPECT_TRUE(logs.Contains(LogLevel::Warning, "'AttackFinished' of 'Girl' has no receiver"));
}

// Jumps to another state from inside a clip event.
class Jumper : public Component, public AnimationEventReceiver {
  public:
    // The handler calls back into the animator while it is still raising events, so the state
    // changes in the middle of that work. The animator is looked up when the event fires, not on
    // construction.
    Jumper() {
        RegisterAnimationEvent("ProjectileFired",
                               [this] { GetComponent<Animator>()->Play("Idle", 0, 0.0f); });
    }
};

TEST(Animator, AJumpFromInsideAClipEventStopsTheRestOfThatClipsEvents) {
    AnimatorScene scene(AttackController());
    // The recorder hears ProjectileFired too, so the event that causes the jump is still recorded.
    scene.object.AddComponent<Jumper>();
    scene.animator.SetTrigger("Sword");
    scene.engine.Step(kFrame);
    scene.engine.Step(0.3);  // crosses both marks in one frame
    EXPECT_EQ(scene.recorder.names, (std::vector<std::string>{"ProjectileFired@Attack"}));
    EXPECT_EQ(scene.State(), "Idle");
}

TEST(AnimatorControllerLoader, JsonDescribesTheSameMachineAsCode) {
    // Attack is listed first, so starting in Idle proves that `defaultState` decides and not the
    // order. The unknown member must be skipped without rejecting the rest, and the events are
    // again out of order.
    const char* text = R"({
      "name": "Girl",
      "parameters": [{"name": "Sword", "type": "trigger"}, {"name": "Walk", "type": "bool", "default": true}],
      "layers": [{"name": "Base", "defaultState": "Idle", "states": [
        {"name": "Attack", "length": 0.5,
         "events": [{"time": 0.9, "function": "AttackFinished"}, {"time": 0.4, "function": "ProjectileFired"}],
         "transitions": [{"to": "Idle", "hasExitTime": true, "exitTime": 1}]},
        {"name": "Idle", "length": 1, "loop": true, "unknownMember": 3,
         "transitions": [{"to": "Attack", "conditions": [{"parameter": "Sword", "mode": "if"}]}]}]}]})";
    auto controller = AnimatorControllerLoader::FromJson(text, "test");
    // Stops the test on a null controller, because the scene below needs a real one.
    ASSERT_TRUE(controller);
    AnimatorScene scene(controller);
    EXPECT_EQ(scene.State(), "Idle");
    // No setter has been called, so the value can only come from the parameter's default in the
    // text.
    EXPECT_TRUE(scene.animator.GetBool("Walk"));
    scene.animator.SetTrigger("Sword");
    scene.Run(0.6);
    EXPECT_EQ(scene.recorder.names,
              (std::vector<std::string>{"ProjectileFired@Attack", "AttackFinished@Attack"}));
}

TEST(AnimatorControllerLoader, MalformedTextAndBrokenLinksAreLoggedWithAFallback) {
    LogCapture logs;
    // Text cut off in the middle gives a null controller, and the second argument names the source
    // in the log.
    EXPECT_FALSE(AnimatorControllerLoader::FromJson("{\"layers\": [", "Animators/broken.json"));
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "Animators/broken.json"));
    EXPECT_FALSE(AnimatorControllerLoader::LoadFile("Animators/absent.json"));
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "cannot be read"));
    // Each transition breaks in one way: a target that does not exist, a mode that does not suit
    // an int, and a parameter that was never declared. The other parts of each are valid, so every
    // error has a single cause.
    const char* text = R"({"parameters": [{"name": "N", "type": "int"}],
      "layers": [{"states": [{"name": "A", "length": "long", "transitions": [
        {"to": "Ghost", "conditions": [{"parameter": "N", "mode": "equals", "threshold": 1}]},
        {"to": "A", "conditions": [{"parameter": "N", "mode": "if"}]},
        {"to": "A", "conditions": [{"parameter": "Nobody", "mode": "if"}]}]}]}]})";
    auto controller = AnimatorControllerLoader::FromJson(text, "links");
    ASSERT_TRUE(controller);
    // Bad links are dropped one by one while the state and controller survive. The length given as
    // text falls back to 1.
    EXPECT_TRUE(controller->layers[0].states[0].transitions.empty());
    EXPECT_FLOAT_EQ(controller->layers[0].states[0].length, 1.0f);
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "leads to no state"));
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "does not fit its kind"));
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "unknown parameter 'Nobody'"));
}

}  // namespace
}  // namespace pelmora
