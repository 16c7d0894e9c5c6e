// The attack clips' events reaching the power lists: each operation its own list, at the clip's moments.
#include "powers/AnimationEventCaller.h"

#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorControllerLoader.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/LogCapture.h"
#include "platform/model/ModelInstance.h"
#include "powers/AnimationController.h"

#include "TestFrames.h"
#include "platform/animation/ClipModels.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace pelmora {
namespace {

// Checks that an attack's animation events reach the right listeners on AnimationEventCaller. The
// table of rows ties an event name to a list and to the operation that raises it, and the scene
// subscribes one counter to the list of each row. A row and its counter share an index, so a count
// can be traced back to its event. The first test raises events directly and by name; the second
// plays real clips frame by frame and reads the same counters.
class Counter : public Component {
  public:
    int calls = 0;
    void Hit() { ++calls; }
};

// Pointers to members let one loop subscribe to a list and call its operation without naming
// either, so a new event needs a row and no new test code.
struct Row {
    const char* event;
    MulticastEvent<> AnimationEventCaller::*list;
    void (AnimationEventCaller::*operation)();
};

// The order of the rows is free, because counters are filled by the same index and looked up by
// name. The size is repeated in AttackScene's counters, so both must change together.
constexpr std::array<Row, 10> kRows = {{
    {"WarriorAnimationFinishedEvent", &AnimationEventCaller::WarriorAnimationFinishEvent,
     &AnimationEventCaller::WarriorAnimationFinishedEvent},
    {"WarriorAnimationProjectileFiredEvent", &AnimationEventCaller::WarriorAnimationProjectileFireEvent,
     &AnimationEventCaller::WarriorAnimationProjectileFiredEvent},
    {"WitchAnimationFinishedEvent", &AnimationEventCaller::WitchAnimationFinishEvent,
     &AnimationEventCaller::WitchAnimationFinishedEvent},
    {"WitchAnimationProjectileFiredEvent", &AnimationEventCaller::WitchAnimationProjectileFireEvent,
     &AnimationEventCaller::WitchAnimationProjectileFiredEvent},
    {"BrideAnimationFinishedEvent", &AnimationEventCaller::BrideAnimationFinishEvent,
     &AnimationEventCaller::BrideAnimationFinishedEvent},
    {"BrideAnimationProjectileFiredEvent", &AnimationEventCaller::BrideAnimationProjectileFireEvent,
     &AnimationEventCaller::BrideAnimationProjectileFiredEvent},
    {"SingerAnimationProjectileFiredEvent", &AnimationEventCaller::SingerAnimationProjectileFireEvent,
     &AnimationEventCaller::SingerAnimationProjectileFiredEvent},
    {"SingerAnimationFinishedEvent", &AnimationEventCaller::SingerAnimationFinishEvent,
     &AnimationEventCaller::SingerAnimationFinishedEvent},
    {"SuperHeroAnimationProjectileFiredEvent", &AnimationEventCaller::SuperHeroAnimationProjectileFireEvent,
     &AnimationEventCaller::SuperHeroAnimationProjectileFiredEvent},
    {"SuperHeroAnimationFinishedEvent", &AnimationEventCaller::SuperHeroAnimationFinishEvent,
     &AnimationEventCaller::SuperHeroAnimationFinishedEvent},
}};

// The girl's state machine on a stand-in model with 0.8 s attack clips; one counter per event list.
struct AttackScene {
    // Members are built in declaration order: the engine has to exist before the girl's objects
    // are created, and it is destroyed after the members below it.
    Engine engine;
    LogCapture log;  // the stand-in lacks the girl's other clips
    // The pairs are clip names and lengths in seconds. The four attack clips share one length so
    // that a single frame schedule fits them.
    ModelInstance& girl = ModelInstance::Instantiate(test::SweepModel(
        "Girl", {{"Idle", 2.0f}, {"Sword", 0.8f}, {"Slap", 0.8f}, {"Sing", 0.8f}, {"Punch", 0.8f}}));
    Animator& animator = girl.gameObject().AddComponent<Animator>();
    AnimationController& controller = girl.gameObject().AddComponent<AnimationController>();
    AnimationEventCaller& caller = girl.gameObject().AddComponent<AnimationEventCaller>();
    std::array<Counter*, 10> counters{};

    AttackScene() {
        animator.SetController(AnimatorControllerLoader::Load("Animations/Girl"));
        for (size_t i = 0; i < kRows.size(); ++i) {
            // A counter sits on its own object named after the event, so no two rows can add to
            // the same count.
            counters[i] = &GameObject::Create(kRows[i].event).AddComponent<Counter>();
            (caller.*kRows[i].list).Subscribe(counters[i], &Counter::Hit);
        }
    }
    // Finds the counter by event name, since the timing test builds its names from an owner and a
    // suffix.
    int Calls(const std::string& event) const {
        for (size_t i = 0; i < kRows.size(); ++i) {
            if (event == kRows[i].event) return counters[i]->calls;
        }
        // No expected count is negative, so a misspelt event name fails the check and does not
        // pass as zero calls.
        return -1;
    }
};

// The counters are not reset between rows. After row i, rows 0 to i stand at 2, one call from the
// operation and one from the named event, and later rows are still 0. With i = 1 that reads 2, 2,
// 0, 0 and so on, so a call leaking into another list shows at once.
TEST(AnimationEventCaller, EachOperationAndItsClipEventCallOnlyItsOwnList) {
    AttackScene scene;
    for (size_t i = 0; i < kRows.size(); ++i) {
        SCOPED_TRACE(kRows[i].event);
        (scene.caller.*kRows[i].operation)();
        EXPECT_TRUE(scene.caller.OnAnimationEvent(kRows[i].event, {}));
        for (size_t j = 0; j < kRows.size(); ++j) EXPECT_EQ(scene.counters[j]->calls, j <= i ? 2 : 0);
    }
}

TEST(AnimationEventCaller, EachAttackClipFiresAtHalfItsLengthAndFinishesNearItsEndOncePerAttack) {
    struct Attack {
        AnimationParameters trigger;
        // The sword clip carries events for two owners, so one swing must count for the warrior
        // and for the witch.
        std::vector<const char*> owners;
    };
    const Attack attacks[] = {{AnimationParameters::Sword, {"Warrior", "Witch"}},
                              {AnimationParameters::Slap, {"Bride"}},
                              {AnimationParameters::Sing, {"Singer"}},
                              {AnimationParameters::Punch, {"SuperHero"}}};
    for (const Attack& attack : attacks) {
        SCOPED_TRACE(std::string(AnimationParametersName(attack.trigger)));
        // A new scene per attack starts the counters at zero and the state machine at its
        // beginning.
        AttackScene scene;
        const auto expect = [&](int fired, int finished) {
            for (const char* owner : attack.owners) {
                EXPECT_EQ(scene.Calls(std::string(owner) + "AnimationProjectileFiredEvent"), fired) << owner;
                EXPECT_EQ(scene.Calls(std::string(owner) + "AnimationFinishedEvent"), finished) << owner;
            }
        };
        scene.controller.SetTrigger(attack.trigger);
        // At sixty frames a second the checks fall at frames 23, 25, 45 and 47, which is 0.383,
        // 0.417, 0.75 and 0.783 s. They bracket the two moments, 0.4 s and 0.76 s, from both
        // sides.
        test::StepFrames(scene.engine, 23);  // 0.38 s of the 0.8 s clip
        expect(0, 0);
        test::StepFrames(scene.engine, 2);  // past 0.4 s
        expect(1, 0);
        test::StepFrames(scene.engine, 20);  // 0.75 s
        expect(1, 0);
        test::StepFrames(scene.engine, 2);  // past 0.76 s
        expect(1, 1);
        // Much longer than the clip, so a clip that looped or an event raised again on the way out
        // would push the counts past one.
        test::StepSeconds(scene.engine, 2.0);
        expect(1, 1);
        // A second attack in the same scene shows that the events are raised anew; one second
        // covers the whole 0.8 s clip.
        scene.controller.SetTrigger(attack.trigger);
        test::StepSeconds(scene.engine, 1.0);
        expect(2, 2);
    }
}

}  // namespace
}  // namespace pelmora
