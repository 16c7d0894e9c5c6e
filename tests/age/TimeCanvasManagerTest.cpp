// The year bar through the engine loop: the fill for each table, the count, and the tweens by id.
#include "age/TimeCanvasManager.h"

#include "age/TransformationManager.h"
#include "age/TransformationTable.h"
#include "flow/EventManager.h"
#include "gameend/GameEndClothesManager.h"
#include "platform/core/Engine.h"
#include "platform/core/LogCapture.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/storage/TempFolder.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include "TestFrames.h"

#include <gtest/gtest.h>

#include <memory>

namespace pelmora {
namespace {

// Builds a table in memory with one step per year, in the order given; an empty list gives a table
// without steps.
std::shared_ptr<TransformationTable> Table(std::initializer_list<int> years) {
    auto table = std::make_shared<TransformationTable>();
    for (int year : years) table->transformations.push_back({"step", year});
    return table;
}

class TimeCanvasTest : public ::testing::Test {
  protected:
    TimeCanvasTest() {
        KeyValueStore::Open(folder / "prefs.sqlite");
        canvas.transformationTable = Table({0, 100, 1200});
        canvas.gameEndUnlockedTable = Table({0, 100, 2000});
        canvas.transformationTable->transformations.back().transformationLevelName = "Timeless";
        canvas.gameEndUnlockedTable->transformations.back().transformationLevelName = "HighFashion";
        canvas.progressFill = Ref<Image>(bar);
        canvas.goalText = Ref<Text>(goal);
        canvas.transformationManager = Ref<TransformationManager>(transformations);
        bar.type = Image::Type::Filled;
        bar.fillAmount = 0.0f;
        transformations.girlType = GirlType::Witch;
        Step();  // the canvas starts
    }
    ~TimeCanvasTest() override {
        engine.Shutdown();
        KeyValueStore::Close();
    }

    // A recipe under id that counts how often a tween is built from it.
    void CountBuilds(const char* id, int& builds) {
        // The recipe keeps this pointer, so the caller's counter has to live as long as tweens may
        // still be built from the id.
        int* counter = &builds;
        TweenManager::Instance().Register(id, canvas, [counter]() -> TweenPtr {
            ++*counter;
            // An empty delayed call gives the manager a real tween to play without touching the
            // bar.
            return Tweens::DelayedCall(0.1f, [] {});
        });
    }
    void ChangeYearAndSettle(int year) {
        canvas.OnYearChange(year);
        // The extra tenth of a second takes the clock past the end of the count.
        test::StepSeconds(engine, TimeCanvasManager::kCountSeconds + 0.1);
    }
    void Step(int frames = 1) { test::StepFrames(engine, frames); }

    TempFolder folder;
    Engine engine;
    EventManager& hub = engine.CreateGameObject("EventManager").AddComponent<EventManager>();
    TransformationManager& transformations =
        engine.CreateGameObject("Girl").AddComponent<TransformationManager>();
    Image& bar = engine.CreateGameObject("YearFill").AddComponent<Image>();
    Text& goal = engine.CreateGameObject("YearBarGoalText").AddComponent<Text>();
    TimeCanvasManager& canvas = engine.CreateGameObject("TimeCanvas").AddComponent<TimeCanvasManager>();
};

TEST_F(TimeCanvasTest, TheBarSettlesAtTheYearOverTheLastThresholdOfTheTypesTable) {
    // The fill is the year over the last threshold, capped at 1: 300 / 1200 is 0.25 and 300 / 2000
    // is 0.15, while 5000 fills the bar. The year itself is not capped and still reads 5000.
    const struct {
        int year;
        bool unlocked;
        float fill;
    } cases[] = {{0, false, 0.0f},   {300, false, 0.25f}, {1200, false, 1.0f}, {5000, false, 1.0f},
                 {300, true, 0.15f}, {1200, true, 0.6f},  {2000, true, 1.0f},  {2600, true, 1.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.year << (c.unlocked ? " unlocked" : " normal"));
        GameEndClothesManager::SetGameEndClothesUnlocked(GirlType::Witch, c.unlocked);
        // The table is chosen at the fork, so this call has to come after the unlocked flag is
        // set.
        canvas.OnDecision();
        ChangeYearAndSettle(c.year);
        EXPECT_EQ(canvas.currentYear(), c.year);
        EXPECT_EQ(canvas.maxYear(), c.unlocked ? 2000 : 1200);
        EXPECT_NEAR(bar.fillAmount, c.fill, 1e-6f);
    }
}

TEST_F(TimeCanvasTest, UnlockedClothesSizeTheBarOnlyFromTheNextForkOn) {
    EXPECT_EQ(canvas.maxYear(), 1200);                    // before any fork: the normal table
    EXPECT_EQ(goal.text(), "TO TIMELESS AT 1200 YEARS");  // the label says what a full bar means
    canvas.OnDecision();
    GameEndClothesManager::SetGameEndClothesUnlocked(GirlType::Witch, true);
    ChangeYearAndSettle(600);
    EXPECT_NEAR(bar.fillAmount, 0.5f, 1e-6f);
    canvas.OnDecision();
    ChangeYearAndSettle(600);
    EXPECT_NEAR(bar.fillAmount, 0.3f, 1e-6f);
    EXPECT_EQ(goal.text(), "TO HIGH FASHION AT 2000 YEARS");
    transformations.girlType = GirlType::Bride;  // her clothes are still locked
    canvas.OnDecision();
    EXPECT_EQ(canvas.maxYear(), 1200);
}

TEST_F(TimeCanvasTest, TheBarCountsOverASecondAndALaterChangeRunsAlongsideTheFirst) {
    canvas.OnYearChange(600);
    test::StepSeconds(engine, 0.5);
    // Out-quad at half time stands at 1 - 0.5 * 0.5 = 0.75, which is about 450 of the 600 years.
    EXPECT_GT(canvas.currentYear(), 300);  // out-quad: more than half way at half time
    EXPECT_LT(canvas.currentYear(), 600);
    EXPECT_NEAR(bar.fillAmount, canvas.currentYear() / 1200.0f, 1e-6f);
    // The first count still has half a second to go here. The second one ends later, so its 900 is
    // the value that stays, and 900 / 1200 fills the bar to 0.75.
    canvas.OnYearChange(900);
    test::StepSeconds(engine, 1.1);
    EXPECT_EQ(canvas.currentYear(), 900);
    EXPECT_NEAR(bar.fillAmount, 0.75f, 1e-6f);
}

TEST_F(TimeCanvasTest, ItOpensAtEachForkBumpsAtEachYearAndClosesAtTheWin) {
    int opens = 0, closes = 0, bumps = 0;
    CountBuilds(TimeCanvasManager::kOpenTweenId, opens);
    CountBuilds(TimeCanvasManager::kCloseTweenId, closes);
    CountBuilds("Bump", bumps);
    canvas.bumpTween = "Bump";
    canvas.OnDecision();
    ChangeYearAndSettle(40);
    ChangeYearAndSettle(80);
    // The win arrives through the event hub, which also proves that the canvas has subscribed to
    // it.
    hub.OnLevelWon.Raise(1);
    EXPECT_EQ(opens, 1);
    EXPECT_EQ(bumps, 2);
    EXPECT_EQ(closes, 1);
    engine.Destroy(canvas.gameObject());
    Step();
    EXPECT_EQ(hub.OnLevelWon.count(), 0);  // a later level's win no longer reaches it
}

TEST_F(TimeCanvasTest, ATableWithoutAPositiveLastThresholdShowsAFullBarAndSaysSo) {
    // An empty table and one that ends at 0 both leave nothing to divide the year by. The bar then
    // shows full for any year, here 10 and 30.
    canvas.transformationTable = Table({});
    LogCapture logs;
    canvas.OnDecision();
    EXPECT_TRUE(logs.Contains(LogLevel::Warning, "no positive last threshold"));
    ChangeYearAndSettle(10);
    EXPECT_EQ(bar.fillAmount, 1.0f);
    canvas.transformationTable = Table({0});
    canvas.OnDecision();
    ChangeYearAndSettle(30);
    EXPECT_EQ(bar.fillAmount, 1.0f);
}

}  // namespace
}  // namespace pelmora
