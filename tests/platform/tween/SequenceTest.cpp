// Timelines: where appended, joined, inserted and delayed items start, callbacks, nesting and restart.
#include "TweenTestFixture.h"

#include "platform/core/GameObject.h"
#include "platform/core/LogCapture.h"
#include "platform/core/Time.h"

#include <vector>

namespace pelmora {
namespace {

using SequenceTimeline = TweenTest;

// Samples of linear 0 -> 1 items: at time seconds, item index shows value.
struct Sample {
    // Read against the engine clock, which matches the timeline's own time because each sequence
    // is built before the first step.
    double time;
    // Index into the fixture's values, so 0 to 3.
    int item;
    float value;
};

class SequenceLayout : public TweenTest {
  protected:
    // A linear 0 -> 1 item over seconds, writing into values[index].
    TweenPtr Item(int index, float seconds) {
        return LinearValue(values[static_cast<size_t>(index)], seconds);
    }
    // Runs the timeline to each sample time in order and checks the item values.
    void ExpectSamples(const std::vector<Sample>& samples) {
        // The clock only moves forward, so samples must be sorted by time; several may share one
        // time. The small margin keeps rounding in the summed frame times from adding an extra
        // step.
        for (const Sample& s : samples) {
            while (Time::time() < s.time - 1e-6) engine.Step(kFrame);
            EXPECT_NEAR(values[static_cast<size_t>(s.item)], s.value, 2e-3f)
                << "item " << s.item << " at " << s.time;
        }
    }
    // The running items write into these floats through their addresses, so the vector must not be
    // resized while a timeline exists.
    std::vector<float> values = std::vector<float>(4, 0.0f);
};

// The interval covers 1.0 to 1.5 and the joined item starts with it at 1.0, so it is still 0 at
// 0.95 and half way at 1.5.
TEST_F(SequenceLayout, JoinAfterAnIntervalStartsWhereTheIntervalStarted) {
    Tweens::Sequence()->Append(Item(0, 1.0f))->AppendInterval(0.5f)->Join(Item(1, 1.0f));
    ExpectSamples({{0.5, 0, 0.5f}, {0.95, 1, 0.0f}, {1.5, 1, 0.5f}, {2.1, 1, 1.0f}});
}

// The delay moves item 0 to 0.2 to 1.2, and item 1 follows at 1.2 rather than 1.0, which puts it
// half way at 1.7.
TEST_F(SequenceLayout, AnItemsOwnDelayShiftsItsStartAndItsEnd) {
    Tweens::Sequence()->Append(Item(0, 1.0f)->SetDelay(0.2f))->Append(Item(1, 1.0f));
    ExpectSamples({{0.15, 0, 0.0f}, {0.7, 0, 0.5f}, {1.15, 1, 0.0f}, {1.7, 1, 0.5f}, {2.3, 1, 1.0f}});
}

TEST_F(SequenceLayout, JoinStartsAtTheDelayedStartOfTheLastAppendedItemPlusItsOwnDelay) {
    // The closing hop and spin: hop appended at 1.0 with delay 0.35, spin joined with delay 0.35.
    auto s = Tweens::Sequence()
                 ->AppendInterval(1.0f)
                 ->Append(Item(0, 2.0f)->SetDelay(0.35f))
                 ->Join(Item(1, 2.0f)->SetDelay(0.35f))
                 ->Append(Item(2, 1.0f));
    // The hop runs from 1.0 + 0.35 = 1.35 to 3.35. The spin starts at 1.35 + 0.35 = 1.7 and ends
    // at 3.7, later than the hop, so the next appended item runs from 3.7 to 4.7.
    EXPECT_NEAR(s->Duration(), 4.7f, 1e-5f);
    ExpectSamples(
        {{1.3, 0, 0.0f}, {1.65, 1, 0.0f}, {2.35, 0, 0.5f}, {2.7, 1, 0.5f}, {3.65, 2, 0.0f}, {4.2, 2, 0.5f}});
}

TEST_F(SequenceLayout, JoinedItemsAllStartWithTheLastAppendedOne) {
    Tweens::Sequence()
        ->Append(Item(0, 1.0f))
        ->Append(Item(1, 1.0f))
        ->Join(Item(2, 0.5f))
        ->Join(Item(3, 0.5f));
    // Items 1, 2 and 3 all start at 1.0. Had the second join followed the first, item 3 would
    // start at 1.5 and still be 0 here.
    ExpectSamples({{1.25, 2, 0.5f}, {1.25, 3, 0.5f}, {1.25, 1, 0.25f}});
}

TEST_F(SequenceLayout, InsertPlacesAnItemAtAnAbsoluteTime) {
    // The inserted item runs from 0.5 to 1.0, inside the first one, so the total length stays 2.
    auto s = Tweens::Sequence()->Append(Item(0, 2.0f))->Insert(0.5f, Item(1, 0.5f));
    EXPECT_FLOAT_EQ(s->Duration(), 2.0f);
    ExpectSamples({{0.45, 1, 0.0f}, {0.75, 1, 0.5f}, {1.1, 1, 1.0f}, {1.1, 0, 0.55f}});
}

TEST_F(SequenceTimeline, CallbacksRunAtTheirPositionAndCompletionAtTheEnd) {
    std::vector<std::pair<int, float>> calls;
    float v = 0.0f;
    // Makes a callback that notes its id and the time it ran; the id is copied because record's
    // parameter is gone by then.
    auto record = [&calls](int id) { return [&calls, id] { calls.emplace_back(id, Time::time()); }; };
    // The inserted callback does not move the end of the timeline, so the appended one lands at
    // 1.0 and the interval puts completion at 1.5.
    Tweens::Sequence()
        ->Append(LinearValue(v, 1.0f))
        ->InsertCallback(0.25f, record(1))
        ->AppendCallback(record(2))
        ->AppendInterval(0.5f)
        ->OnComplete(record(3));
    Run(3.0);
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].first, 1);
    // A callback runs on the frame that reaches its position, so it may be up to one frame late.
    EXPECT_NEAR(calls[0].second, 0.25f, kFrame + 1e-4);
    EXPECT_EQ(calls[1].first, 2);
    EXPECT_NEAR(calls[1].second, 1.0f, kFrame + 1e-4);
    EXPECT_EQ(calls[2].first, 3);
    EXPECT_NEAR(calls[2].second, 1.5f, kFrame + 1e-4);
}

TEST_F(SequenceTimeline, NestedMovesCaptureTheirStartWhenTheTimelineReachesThem) {
    GameObject& girl = GameObject::Create("girl");
    Tweens::Sequence()
        ->Append(Tweens::DOMoveX(girl.transform(), 5.0f, 1.0f)->SetEase(Ease::Linear))
        ->Append(Tweens::DOMoveX(girl.transform(), 10.0f, 1.0f)->SetEase(Ease::Linear));
    Run(1.5);
    // The second move starts from the 5 that the first one reached: 5 + 0.5 * (10 - 5) = 7.5. A
    // start captured while building would be 0 and give 5.
    EXPECT_NEAR(girl.transform().position().x, 7.5f, 1e-2f);
    Run(0.6);
    EXPECT_FLOAT_EQ(girl.transform().position().x, 10.0f);
}

TEST_F(SequenceTimeline, NestedTweensAreDrivenOnlyByTheirSequence) {
    float v = 0.0f;
    Tweens::Sequence()->AppendInterval(1.0f)->Append(LinearValue(v, 1.0f));
    Run(0.5);
    EXPECT_EQ(tweens().ActiveCount(), 1);  // the sequence; its item is not also run by the manager
    // Run by the manager as well, the item would already have reached 0.5 during the interval.
    EXPECT_EQ(v, 0.0f);
    Run(1.0);
    EXPECT_NEAR(v, 0.5f, 1e-3f);
}

TEST_F(SequenceTimeline, RestartRewindsItemsAndRerunsCallbacks) {
    float v = 0.0f;
    int calls = 0;
    auto s = Tweens::Sequence()->Append(LinearValue(v, 1.0f))->AppendCallback([&calls] { ++calls; });
    // Keeps the finished sequence usable, so that it can be restarted below.
    s->SetAutoKill(false);
    Run(1.5);
    EXPECT_FLOAT_EQ(v, 1.0f);
    EXPECT_EQ(calls, 1);
    s->Restart();
    // The rewind happens inside Restart, before another frame is stepped.
    EXPECT_FLOAT_EQ(v, 0.0f);
    Run(0.5);
    EXPECT_NEAR(v, 0.5f, 1e-3f);
    Run(1.0);
    EXPECT_EQ(calls, 2);
}

TEST_F(SequenceTimeline, ACallbackMayKillItsOwnSequence) {
    float v = 0.0f;
    int completions = 0;
    auto s = Tweens::Sequence();
    // The callback holds a raw pointer, since an owning one would make the sequence keep itself
    // alive.
    Sequence* raw = s.get();
    s->AppendCallback([raw] { raw->Kill(); })->Append(LinearValue(v, 1.0f))->OnComplete([&completions] {
        ++completions;
    });
    // Leaves the test without a handle, so the callback kills a sequence that nobody here is
    // holding.
    s.reset();
    Run(2.0);
    // The callback sits at time 0, ahead of the item, so the item never writes. A plain Kill does
    // not count as completion either.
    EXPECT_EQ(v, 0.0f);
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(tweens().ActiveCount(), 0);
}

TEST_F(SequenceTimeline, AnItemWhoseTargetIsRemovedIsSkippedAndTheRestGoesOn) {
    GameObject& bus = GameObject::Create("bus");
    float v = 0.0f;
    int completions = 0;
    Tweens::Sequence()
        ->Append(Tweens::DOMoveY(bus.transform(), 20.0f, 1.0f))
        ->Join(LinearValue(v, 2.0f))
        ->OnComplete([&completions] { ++completions; });
    Run(0.5);
    // At 0.5 the move is only half done. The joined item still runs to 2.0, and the timeline
    // completes once as if nothing had happened.
    engine.Destroy(bus);
    Run(2.0);
    EXPECT_FLOAT_EQ(v, 1.0f);
    EXPECT_EQ(completions, 1);
}

TEST_F(SequenceTimeline, RemovingTheLinkedObjectDropsTheWholeTimeline) {
    GameObject& owner = GameObject::Create("owner");
    int calls = 0;
    // Passing the owner ties the timeline to it. The callback is due at 1.0, after the removal, so
    // it must not run.
    Tweens::Sequence(&owner)->AppendInterval(1.0f)->AppendCallback([&calls] { ++calls; });
    Run(0.5);
    engine.Destroy(owner);
    Run(1.0);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(tweens().ActiveCount(), 0);
}

TEST_F(SequenceTimeline, ASequenceCannotChangeOnceStarted) {
    float v = 0.0f;
    auto s = Tweens::Sequence()->Append(LinearValue(v, 1.0f));
    Run(0.1);
    LogCapture capture;
    s->AppendInterval(5.0f);
    // An accepted interval would have made this 6.
    EXPECT_FLOAT_EQ(s->Duration(), 1.0f);
    EXPECT_TRUE(capture.Contains(LogLevel::Warning, "cannot change once it has started"));
}

}  // namespace
}  // namespace pelmora
