// The year bar in the game scene: closed until a fork opens it, filled from the year, closed at the win.
#include "age/TimeCanvasManager.h"
#include "content/GameTestScene.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"

#include <gtest/gtest.h>

namespace pelmora {
namespace {

const Vector2 kRoad{270.0f, 300.0f};

class YearBarContent : public ::testing::Test {
  protected:
    void SetUp() override { scene.StartToMenu(); }
    float HolderScale() { return GameObject::Find("YearBarHolder")->transform().localScale().x; }
    TimeCanvasManager& canvas() { return *scene.engine.FindObjectOfType<TimeCanvasManager>(); }
    GameTestScene scene;
};

TEST_F(YearBarContent, TheBarOpensAtTheForkCountsTheYearIntoTheStateAndClosesAtTheWin) {
    EXPECT_EQ(HolderScale(), 0.0f);
    scene.Tap(kRoad);
    canvas().OnDecision();
    scene.StepSeconds(0.5);
    EXPECT_NEAR(HolderScale(), 1.0f, 1e-4f);
    const int full = canvas().maxYear();
    ASSERT_GT(full, 0) << "the shipped thresholds size the bar";
    canvas().OnYearChange(full / 4);
    scene.StepSeconds(1.1);
    EXPECT_NEAR(scene.report.Collect()["timeCanvasFill"].get<float>(), 0.25f, 0.01f);
    scene.Press(KeyCode::N);
    scene.StepSeconds(0.5);
    EXPECT_NEAR(HolderScale(), 0.0f, 1e-4f);
}

}  // namespace
}  // namespace pelmora
