#include "platform/core/Coroutine.h"
#include "platform/core/Engine.h"
#include "platform/core/LogCapture.h"
#include "platform/core/Time.h"

#include "platform/core/TestComponents.h"

#include <gtest/gtest.h>

namespace pelmora {
namespace {

using test::kFrame;

class Runner : public Component {
  public:
    std::vector<std::string> log;

    Coroutine Immediate() {
        log.push_back("ran");
        co_return;
    }
    // Logs the frame count on both sides of each wait, so a resume that came early or late would
    // show as a wrong number.
    Coroutine Frames() {
        log.push_back("frame " + std::to_string(Time::frameCount()));
        co_await NextFrame{};
        log.push_back("frame " + std::to_string(Time::frameCount()));
        co_await NextFrame{};
        log.push_back("frame " + std::to_string(Time::frameCount()));
    }
    Coroutine Seconds(float seconds) {
        co_await WaitForSeconds{seconds};
        log.push_back("waited");
    }
    Coroutine Child() {
        log.push_back("child start");
        co_await WaitForSeconds{0.1f};
        log.push_back("child end");
    }
    // The child's wait holds the parent too, so "parent end" cannot appear before "child end".
    Coroutine Parent() {
        log.push_back("parent start");
        co_await Child();
        log.push_back("parent end");
        co_await Immediate();  // finishes inline: no frame is lost
        log.push_back("parent done");
    }
};

class CoroutineTest : public ::testing::Test {
  protected:
    Engine engine;
    // Created after the engine above it, which has to be running by then; swapping the two members
    // would break that.
    Runner& runner = GameObject::Create("runner").AddComponent<Runner>();
    void StepFrames(int n) {
        for (int i = 0; i < n; ++i) engine.Step(kFrame);
    }
};

TEST_F(CoroutineTest, ARoutineRunsAtOnceUpToItsFirstWait) {
    CoroutineHandle done = runner.StartCoroutine(runner.Immediate());
    EXPECT_EQ(runner.log, (std::vector<std::string>{"ran"}));
    EXPECT_FALSE(done.running());
    runner.StartCoroutine(runner.Frames());
    // Logged inside StartCoroutine, before any frame was stepped.
    EXPECT_EQ(runner.log.back(), "frame 0");
    StepFrames(1);
    EXPECT_EQ(runner.log.back(), "frame 1");
    StepFrames(1);
    EXPECT_EQ(runner.log.back(), "frame 2");
}

TEST_F(CoroutineTest, WaitingForSecondsUsesScaledTimeAndFreezesAtTimeScaleZero) {
    runner.StartCoroutine(runner.Seconds(0.5f));
    // 0.5 s is 30 frames; after 29 the wait is one short. The 120 frozen frames add nothing, and a
    // single normal frame then completes it.
    StepFrames(29);
    EXPECT_TRUE(runner.log.empty());
    Time::SetTimeScale(0.0f);
    StepFrames(120);
    EXPECT_TRUE(runner.log.empty());
    Time::SetTimeScale(1.0f);
    StepFrames(1);
    EXPECT_EQ(runner.log, (std::vector<std::string>{"waited"}));
}

TEST_F(CoroutineTest, AnAwaitedRoutineRunsAsAChildAndTheParentGoesOnWhenItEnds) {
    runner.StartCoroutine(runner.Parent());
    EXPECT_EQ(runner.log, (std::vector<std::string>{"parent start", "child start"}));
    StepFrames(6);  // 0.1 s
    EXPECT_EQ(runner.log, (std::vector<std::string>{"parent start", "child start", "child end", "parent end",
                                                    "ran", "parent done"}));
    EXPECT_EQ(engine.coroutines().activeCount(), 0u);
}

TEST_F(CoroutineTest, RoutinesStopWithTheirComponentOrObject) {
    runner.StartCoroutine(runner.Seconds(0.1f));
    runner.gameObject().SetActive(false);
    // Reactivating right away does not bring the routine back; 20 frames are far more than the 6
    // it would have needed.
    runner.gameObject().SetActive(true);
    StepFrames(20);
    EXPECT_TRUE(runner.log.empty());  // deactivation stopped it for good

    CoroutineHandle handle = runner.StartCoroutine(runner.Seconds(0.1f));
    // Just the component is destroyed here, not its object; that is enough to end the routine, and
    // the handle can still be asked afterwards.
    engine.Destroy(runner);
    StepFrames(20);
    EXPECT_FALSE(handle.running());
    EXPECT_EQ(engine.coroutines().activeCount(), 0u);
}

TEST_F(CoroutineTest, StoppingOneRoutineLeavesTheOthers) {
    CoroutineHandle first = runner.StartCoroutine(runner.Seconds(0.1f));
    runner.StartCoroutine(runner.Seconds(0.2f));
    runner.StopCoroutine(first);
    // The second wait ends after 12 frames. Had the first routine gone on, the log would hold
    // "waited" twice.
    StepFrames(13);
    EXPECT_EQ(runner.log, (std::vector<std::string>{"waited"}));
}

TEST_F(CoroutineTest, AnInactiveObjectCannotStartARoutine) {
    runner.gameObject().SetActive(false);
    LogCapture logs;
    EXPECT_FALSE(runner.StartCoroutine(runner.Immediate()).valid());
    EXPECT_TRUE(runner.log.empty());
    EXPECT_TRUE(logs.Contains(LogLevel::Error, "game object 'runner' is inactive"));
}

}  // namespace
}  // namespace pelmora
