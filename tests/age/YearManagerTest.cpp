// The year model through the loop: gates change the year, the text counts up and flashes.
#include "age/YearData.h"
#include "age/YearManager.h"
#include "platform/core/Engine.h"
#include "platform/render/TextMesh.h"

#include "TestFrames.h"

#include <gtest/gtest.h>

namespace pelmora {
namespace {

using test::kFrame;

struct YearScene {
    Engine engine;
    GameObject& girl = GameObject::Create("HorizontalMovee");
    GameObject& label = GameObject::Create("YearText", &girl.transform());
    TextMesh& text = label.AddComponent<TextMesh>();
    YearManager& year = girl.AddComponent<YearManager>();

    YearScene() {
        year.yearText = Ref<TextMesh>(text);
        Step(1);
    }
    void Step(int frames) { test::StepFrames(engine, frames); }
};

TEST(YearManager, AGateAppliesItsOperationAndTheTextCountsUpToTheResult) {
    YearScene scene;
    scene.year.SetStartYear(20);
    EXPECT_EQ(scene.text.text, "20");
    scene.year.ChangeYear(Operation::Multiplication, 3);
    EXPECT_EQ(scene.year.Year(), 60);
    EXPECT_EQ(scene.year.lastYear, 20);
    // The year is 60 at once, but the text is still on its way from 20 after 15 frames. lastYear
    // stays at 20 until the count has ended, which the 35 frames in total allow for.
    scene.Step(15);
    const int midway = std::stoi(scene.text.text);
    EXPECT_GT(midway, 20);
    EXPECT_LT(midway, 60);
    scene.Step(20);
    EXPECT_EQ(scene.text.text, "60");
    EXPECT_EQ(scene.year.lastYear, 60);
}

TEST(YearManager, DeductionAndDivisionClampAndDivisionByZeroGivesZero) {
    // The changes run without a frame between them: 5 - 8 clamps to 0, 7 / 2 gives 3, and 3 / 0
    // gives 0. The steps at the end check that the text settles on the last result, not on an
    // earlier one.
    YearScene scene;
    scene.year.SetStartYear(5);
    scene.year.ChangeYear(Operation::Deduction, 8);
    EXPECT_EQ(scene.year.Year(), 0);
    scene.year.SetStartYear(7);
    scene.year.ChangeYear(Operation::Division, 2);
    EXPECT_EQ(scene.year.Year(), 3);
    scene.year.ChangeYear(Operation::Division, 0);
    EXPECT_EQ(scene.year.Year(), 0);
    scene.Step(40);
    EXPECT_EQ(scene.text.text, "0");
}

TEST(YearManager, TwoGatesWithinHalfASecondLeaveTheTextOnTheSecondResult) {
    YearScene scene;
    scene.year.SetStartYear(10);
    scene.year.ChangeYear(Operation::Addition, 40);
    scene.Step(10);
    // The second gate comes 10 frames into the count from 10 to 50. The sum uses the true year, 50
    // - 15 = 35, not the number on screen. The 40 frames that follow would be enough for the first
    // count to finish too, so a leftover one could show 50 here.
    scene.year.ChangeYear(Operation::Deduction, 15);
    EXPECT_EQ(scene.year.Year(), 35);
    scene.Step(40);
    EXPECT_EQ(scene.text.text, "35");
}

TEST(YearManager, StartYearAndDrainShowAtOnceAndTheDrainKeepsLastYear) {
    YearScene scene;
    scene.year.SetStartYear(-3);
    EXPECT_EQ(scene.year.Year(), 0);
    scene.year.SetStartYear(50);
    scene.year.ChangeYear(Operation::Addition, 1);
    scene.Step(40);
    EXPECT_EQ(scene.year.lastYear, 51);
    // No frame is stepped after the drain, so 51 - 7 = 44 must reach the text within the call.
    // lastYear keeps 51, while SetYear further down moves it to 0, the year held just before that
    // call.
    scene.year.DecrementYear(7);
    EXPECT_EQ(scene.text.text, "44");
    EXPECT_EQ(scene.year.lastYear, 51);
    scene.year.DecrementYear(100);
    EXPECT_EQ(scene.year.Year(), 0);
    scene.year.SetYear(12);
    EXPECT_EQ(scene.year.lastYear, 0);
    EXPECT_EQ(scene.text.text, "12");
}

TEST(YearManager, TheFlashTintsAndScalesTheTextThenReturnsToNormalAndBlack) {
    YearScene scene;
    scene.year.SetStartYear(10);
    scene.year.ChangeYear(Operation::Addition, 5);
    scene.Step(12);  // 0.2 seconds: full flash colour and size
    EXPECT_NEAR(scene.text.color.g, scene.year.positiveColor.g, 1e-3f);
    EXPECT_NEAR(scene.label.transform().localScale().x, 1.2f, 1e-3f);
    scene.Step(30);  // past 0.65 seconds
    EXPECT_NEAR(scene.label.transform().localScale().x, 1.0f, 1e-3f);
    EXPECT_NEAR(scene.text.color.r, 0.0f, 1e-3f);
    EXPECT_NEAR(scene.text.color.g, 0.0f, 1e-3f);

    // 15 / 3 = 5 lowers the year, so the flash takes the negative colour and shrinks the label to
    // 0.8 where a gain grew it to 1.2. It starts only after the first flash has returned to scale
    // 1.
    scene.year.ChangeYear(Operation::Division, 3);
    scene.Step(12);
    EXPECT_NEAR(scene.text.color.r, scene.year.negativeColor.r, 1e-3f);
    EXPECT_NEAR(scene.label.transform().localScale().x, 0.8f, 1e-3f);
}

TEST(YearManager, AFlashOutlivedByItsTextStopsQuietlyAndTheYearGoesOn) {
    YearScene scene;
    scene.year.SetStartYear(30);
    scene.year.DecrementYear(4);
    scene.Step(3);
    scene.engine.Destroy(scene.label);
    scene.Step(60);  // the whole flash would have run by now
    scene.year.DecrementYear(6);
    scene.Step(5);
    EXPECT_EQ(scene.year.Year(), 20);
}

TEST(YearManager, TheYearRecordIsSharedWithWhoeverHoldsIt) {
    YearScene scene;
    // The pointer is copied before the change, so the test passes only if ChangeYear edits the
    // record in place. A manager that swapped in a new record would leave this copy at its old
    // value.
    std::shared_ptr<YearData> shared = scene.year.yearData;
    scene.year.ChangeYear(Operation::Addition, 9);
    EXPECT_EQ(shared->Year(), 9);
}

}  // namespace
}  // namespace pelmora
