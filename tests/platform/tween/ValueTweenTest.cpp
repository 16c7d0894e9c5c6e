// Value tweens through the frame loop: default ease, delay, speed, completion, time scale, loops, control.
#include "TweenTestFixture.h"

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace pelmora {
namespace {

using ValueTween = TweenTest;

TEST_F(ValueTween, WithoutANamedEaseItUsesTheProjectDefaultOutQuad) {
    float a = 0.0f;
    // Both lambdas copy this pointer and use it on later frames, so the float must outlive the
    // tween.
    float* pa = &a;
    Tweens::To<float>(
        nullptr, [pa] { return *pa; }, [pa](const float& v) { *pa = v; }, 1.0f, 1.0f);
    Run(0.5);
    // 1 - 0.5 * 0.5 = 0.75, where a linear tween would give 0.5.
    EXPECT_NEAR(a, 0.75f, 1e-3f);  // out-quad at half time

    // The default belongs to this fixture's own manager, so changing it does not reach other
    // tests. In-quad at half time is 0.5 * 0.5 = 0.25.
    tweens().defaultEase = Ease::InQuad;
    float b = 0.0f;
    float* pb = &b;
    Tweens::To<float>(
        nullptr, [pb] { return *pb; }, [pb](const float& v) { *pb = v; }, 1.0f, 1.0f);
    Run(0.5);
    EXPECT_NEAR(b, 0.25f, 1e-3f);
}

TEST_F(ValueTween, DelayHoldsTheStartThenRunsTheFullDuration) {
    float v = 0.0f;
    // The delay comes on top of the duration: the value moves from 0.5 to 1.5 seconds.
    LinearValue(v, 1.0f)->SetDelay(0.5f);
    Run(0.4);
    EXPECT_EQ(v, 0.0f);
    Run(0.6);  // 1.0 s in: half way
    EXPECT_NEAR(v, 0.5f, 1e-3f);
    Run(0.6);
    EXPECT_FLOAT_EQ(v, 1.0f);
}

TEST_F(ValueTween, StartValueIsCapturedWhenTheDelayEnds) {
    float v = 0.0f;
    LinearValue(v, 1.0f)->SetDelay(0.5f);
    Run(0.25);
    v = 0.6f;   // someone else moves the value during the delay
    Run(0.75);  // 0.5 s into the run
    // Half way from 0.6 to 1 is 0.8. A start captured at creation would be 0 and give 0.5.
    EXPECT_NEAR(v, 0.8f, 1e-3f);
}

TEST_F(ValueTween, SpeedBasedDurationComesFromTheDistanceAtTheStart) {
    GameObject& go = GameObject::Create("mover");
    // With SetSpeedBased the 5 is units per second, not seconds: 10 units take 2 seconds, so x is
    // 5 after one second and 10 soon after two.
    Tweens::DOMove(go.transform(), Vector3(10, 0, 0), 5.0f)->SetSpeedBased()->SetEase(Ease::Linear);
    Run(1.0);
    EXPECT_NEAR(go.transform().position().x, 5.0f, 1e-2f);
    Run(1.1);
    EXPECT_FLOAT_EQ(go.transform().position().x, 10.0f);
}

TEST_F(ValueTween, OnCompleteFiresOnceAndTheTweenIsThenGone) {
    float v = 0.0f;
    int completions = 0;
    // Holding the pointer keeps the tween object readable after the manager has let it go.
    TweenPtr t = LinearValue(v, 0.5f)->OnComplete([&completions] { ++completions; });
    Run(2.0);
    EXPECT_EQ(completions, 1);
    EXPECT_FLOAT_EQ(v, 1.0f);
    EXPECT_FALSE(t->IsActive());
    EXPECT_EQ(tweens().ActiveCount(), 0);
}

TEST_F(ValueTween, TimeScaleZeroFreezesTweens) {
    float v = 0.0f;
    int updates = 0;
    LinearValue(v, 1.0f)->OnUpdate([&updates] { ++updates; });
    Run(0.5);
    // Frames are still stepped below, but they add no tween time, and OnUpdate is not called for
    // them either.
    Time::SetTimeScale(0.0f);
    const float frozen = v;
    const int updatesBefore = updates;
    Run(1.0);
    EXPECT_EQ(v, frozen);
    EXPECT_EQ(updates, updatesBefore);
    // Needed for the last part to move at all; the value goes on from 0.5 to 0.75 without a jump
    // for the frozen second.
    Time::SetTimeScale(1.0f);
    Run(0.25);
    EXPECT_NEAR(v, 0.75f, 1e-3f);
}

TEST_F(ValueTween, IntegerTweenRoundsToTheNearestWholeNumber) {
    int coins = 100;
    int* c = &coins;
    Tweens::To<int>(
        nullptr, [c] { return *c; }, [c](const int& v) { *c = v; }, 110, 1.0f)
        ->SetEase(Ease::Linear);
    Run(0.5);
    // Summed frame times can leave the blend just below 105. Cutting off the fraction would then
    // give 104, rounding gives 105.
    EXPECT_EQ(coins, 105);
    Run(0.6);
    EXPECT_EQ(coins, 110);
}

TEST_F(ValueTween, ColourAndVectorTweensBlendPerComponent) {
    Color colour = Color::White();
    Vector2 point(0.0f);
    Color* pc = &colour;
    Vector2* pp = &point;
    Tweens::To<Color>(
        nullptr, [pc] { return *pc; }, [pc](const Color& v) { *pc = v; }, Color::Clear(), 1.0f)
        ->SetEase(Ease::Linear);
    // Runs beside the colour tween; each component has its own distance, so half way is (2, -1).
    Tweens::To<Vector2>(
        nullptr, [pp] { return *pp; }, [pp](const Vector2& v) { *pp = v; }, Vector2(4, -2), 1.0f)
        ->SetEase(Ease::Linear);
    Run(0.5);
    EXPECT_NEAR(colour.r, 0.5f, 1e-3f);
    EXPECT_NEAR(colour.a, 0.5f, 1e-3f);
    EXPECT_NEAR(point.x, 2.0f, 1e-2f);
    EXPECT_NEAR(point.y, -1.0f, 1e-2f);
}

TEST_F(ValueTween, RelativeEndIsAnOffsetFromTheStart) {
    GameObject& curtain = GameObject::Create("curtain");
    curtain.transform().SetLocalPosition(Vector3(660, 5, 0));
    // As an offset, -660 from 660 ends at 0; as an absolute end it would be -660. Only x is
    // written, so y keeps its 5.
    Tweens::DOLocalMoveX(curtain.transform(), -660.0f, 1.0f)->SetRelative();
    Run(1.1);
    EXPECT_FLOAT_EQ(curtain.transform().localPosition().x, 0.0f);
    EXPECT_FLOAT_EQ(curtain.transform().localPosition().y, 5.0f);
}

TEST_F(ValueTween, PauseHoldsAndPlayResumes) {
    float v = 0.0f;
    TweenPtr t = LinearValue(v, 1.0f);
    Run(0.25);
    t->Pause();
    EXPECT_FALSE(t->IsPlaying());
    Run(1.0);
    // The paused second is not made up later: after Play the value continues from 0.25.
    EXPECT_NEAR(v, 0.25f, 1e-3f);
    t->Play();
    Run(0.25);
    EXPECT_NEAR(v, 0.5f, 1e-3f);
}

TEST_F(ValueTween, RestartRewindsToTheStartValueAndWaitsTheDelayAgain) {
    float v = 0.0f;
    // Auto-kill is off so that the tween survives its end at 1.5 and can be restarted.
    TweenPtr t = LinearValue(v, 1.0f)->SetDelay(0.5f)->SetAutoKill(false);
    Run(2.0);
    EXPECT_FLOAT_EQ(v, 1.0f);
    EXPECT_TRUE(t->IsActive());  // kept for a restart
    t->Restart();
    // Restart writes the start value at once, and the delay then holds it for another half second.
    EXPECT_FLOAT_EQ(v, 0.0f);
    Run(0.4);
    EXPECT_FLOAT_EQ(v, 0.0f);
    Run(0.6);
    EXPECT_NEAR(v, 0.5f, 1e-3f);
}

TEST_F(ValueTween, KillWithCompleteJumpsToTheEndAndCallsBack) {
    float v = 0.0f;
    int completions = 0;
    TweenPtr t = LinearValue(v, 1.0f)->OnComplete([&completions] { ++completions; });
    Run(0.25);
    // True asks for completion before the kill: the end value is written and OnComplete runs
    // inside this call. The second after it shows that the callback does not run again.
    t->Kill(true);
    EXPECT_FLOAT_EQ(v, 1.0f);
    EXPECT_EQ(completions, 1);
    Run(1.0);
    EXPECT_EQ(completions, 1);
}

TEST_F(ValueTween, YoyoLoopsGoThereAndBackThenComplete) {
    float v = 0.0f;
    int completions = 0;
    // Two loops make one trip up and one back. At 1.5 the value is half way down, and it finishes
    // on 0 rather than on the end value. Completion counts once for the whole run, not once per
    // loop.
    LinearValue(v, 1.0f)->SetLoops(2, LoopType::Yoyo)->OnComplete([&completions] { ++completions; });
    Run(1.5);
    EXPECT_NEAR(v, 0.5f, 1e-3f);
    Run(0.6);
    EXPECT_FLOAT_EQ(v, 0.0f);
    EXPECT_EQ(completions, 1);
}

TEST_F(ValueTween, RestartLoopsBeginEachRunFromTheStart) {
    float v = 0.0f;
    int completions = 0;
    // Without a named loop type each run begins again at 0: at 2.25 two runs are done and the
    // third stands at 0.25. Completion waits for the third to end.
    LinearValue(v, 1.0f)->SetLoops(3)->OnComplete([&completions] { ++completions; });
    Run(2.25);
    EXPECT_NEAR(v, 0.25f, 1e-3f);
    EXPECT_EQ(completions, 0);
    Run(1.0);
    EXPECT_FLOAT_EQ(v, 1.0f);
    EXPECT_EQ(completions, 1);
}

TEST_F(ValueTween, KillingATweenFromItsOwnUpdateStopsIt) {
    float v = 0.0f;
    int updates = 0;
    TweenPtr t = LinearValue(v, 1.0f);
    // A raw pointer, since an owning one in the tween's own callback would keep it alive for good.
    Tween* raw = t.get();
    t->OnUpdate([&updates, raw] {
        // The kill comes while the manager is in the middle of updating this very tween, so it has
        // to take effect without freeing what is still in use.
        if (++updates == 3) raw->Kill();
    });
    t.reset();  // only the manager holds it now
    Run(1.0);
    EXPECT_EQ(updates, 3);
    EXPECT_EQ(tweens().ActiveCount(), 0);
}

TEST_F(ValueTween, TweensStartedFromACompletionCallbackRunFromTheNextFrame) {
    float first = 0.0f;
    float second = 0.0f;
    // The new tween is added while the manager is stepping the others. Its pointer is dropped
    // here, so the manager alone keeps it.
    LinearValue(first, 0.5f)->OnComplete([this, &second] { LinearValue(second, 0.5f); });
    Run(0.5);
    EXPECT_FLOAT_EQ(first, 1.0f);
    // Still 0 on the frame that finished the first tween; the quarter second that follows then
    // counts in full.
    EXPECT_EQ(second, 0.0f);
    Run(0.25);
    EXPECT_NEAR(second, 0.5f, 1e-3f);
}

// A component whose field is animated, to show that a removed target is left alone.
class Gauge : public Component {
  public:
    // The value the tween reads and writes; it disappears along with the component.
    float fill = 0.0f;
};

TEST_F(ValueTween, TweenOfARemovedObjectIsDroppedQuietly) {
    GameObject& go = GameObject::Create("gauge");
    Gauge* gauge = &go.AddComponent<Gauge>();
    int updates = 0;
    int completions = 0;
    // Naming the component as the target ties the tween to it. With a null target the lambdas
    // would go on using the pointer after the removal.
    Tweens::To<float>(
        gauge, [gauge] { return gauge->fill; }, [gauge](const float& v) { gauge->fill = v; }, 1.0f, 1.0f)
        ->OnUpdate([&updates] { ++updates; })
        ->OnComplete([&completions] { ++completions; });
    GameObject& mover = GameObject::Create("mover");
    Tweens::DOMove(mover.transform(), Vector3(0, 5, 0), 1.0f);
    Run(0.5);
    const int updatesBefore = updates;
    engine.Destroy(go);
    engine.Destroy(mover);
    // Removal happens at the end of the next frame, which still animates the object once.
    Run(1.0);  // the sanitizer build checks that nothing freed is touched afterwards
    EXPECT_EQ(updates, updatesBefore + 1);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(tweens().ActiveCount(), 0);
}

TEST_F(ValueTween, LinkedObjectRemovalDropsATweenBeforeItsCallbacksRun) {
    GameObject& owner = GameObject::Create("owner");
    float v = 0.0f;
    int completions = 0;
    // LinearValue has no target, so the link is the only tie between this tween and the owner.
    LinearValue(v, 1.0f)->SetLink(owner)->OnComplete([&completions] { ++completions; });
    Run(0.2);
    engine.Destroy(owner);
    Run(1.0);
    EXPECT_EQ(completions, 0);
    // About 0.2 when the owner is removed, plus at most a little for the frame in which the
    // removal happens.
    EXPECT_LT(v, 0.3f);
}

TEST_F(ValueTween, DelayedCallRunsAfterItsDelay) {
    int calls = 0;
    // Due once at 0.5, so between the checks at 0.4 and 0.6; the last second shows that it does
    // not repeat.
    Tweens::DelayedCall(0.5f, [&calls] { ++calls; });
    Run(0.4);
    EXPECT_EQ(calls, 0);
    Run(0.2);
    EXPECT_EQ(calls, 1);
    Run(1.0);
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace pelmora
