// Tweens found by string id: restart, play, kill together; recipes that rebuild the tweens of an id; the
// tweens of one object killed together.
#include "TweenTestFixture.h"

#include "platform/core/GameObject.h"

namespace pelmora {
namespace {

using TweenIds = TweenTest;

TEST_F(TweenIds, RestartRewindsEveryTweenUnderTheIdWithItsDelay) {
    float a = 0.0f;
    float b = 0.0f;
    float other = 0.0f;
    // Without auto-kill off, the tweens would be gone after finishing and Restart would find none.
    LinearValue(a, 1.0f)->SetId("GameWonOpen")->SetAutoKill(false);
    LinearValue(b, 1.0f)->SetDelay(0.5f)->SetId("GameWonOpen")->SetAutoKill(false);
    LinearValue(other, 1.0f)->SetId("GameLoseOpen")->SetAutoKill(false);
    Run(2.0);
    // The count covers only tweens under this id. The third tween has another id and stays at its
    // end value.
    EXPECT_EQ(tweens().Restart("GameWonOpen"), 2);
    EXPECT_EQ(a, 0.0f);
    EXPECT_EQ(b, 0.0f);
    EXPECT_EQ(other, 1.0f);
    Run(0.5);
    EXPECT_NEAR(a, 0.5f, 1e-3f);
    EXPECT_NEAR(b, 0.0f, 1e-3f);  // its delay is waited again
    Run(0.5);
    // Half a second of delay and half a second of running since the restart.
    EXPECT_NEAR(b, 0.5f, 1e-3f);
}

TEST_F(TweenIds, RestartingAnUnknownIdDoesNothing) {
    float v = 0.0f;
    LinearValue(v, 1.0f)->SetId("TimeCanvasOpen");
    // The return value is the number of tweens found, so an unknown id gives 0 and no error.
    EXPECT_EQ(tweens().Restart("LockedClose"), 0);
    Run(0.5);
    EXPECT_NEAR(v, 0.5f, 1e-3f);
}

TEST_F(TweenIds, PlayStartsPausedTweensAndKillStopsThemAll) {
    float a = 0.0f;
    float b = 0.0f;
    // Paused before the first step, so the half second below is not counted: after Play, a quarter
    // second gives 0.25, not 0.75.
    LinearValue(a, 1.0f)->SetId("TimeCanvasOpen")->Pause();
    LinearValue(b, 1.0f)->SetId("TimeCanvasOpen")->Pause();
    Run(0.5);
    EXPECT_EQ(a, 0.0f);
    EXPECT_EQ(tweens().Play("TimeCanvasOpen"), 2);
    Run(0.25);
    EXPECT_NEAR(a, 0.25f, 1e-3f);
    EXPECT_EQ(tweens().Kill("TimeCanvasOpen"), 2);
    EXPECT_EQ(tweens().CountById("TimeCanvasOpen"), 0);
    Run(0.5);
    // Kill leaves the value where it was, without a jump to the end.
    EXPECT_NEAR(b, 0.25f, 1e-3f);
}

TEST_F(TweenIds, KillingAnObjectsTweensStopsThoseItIsTargetOrLinkOfAndNoOthers) {
    GameObject& a = GameObject::Create("A");
    GameObject& b = GameObject::Create("B");
    float linked = 0.0f;
    Tweens::DOMoveX(a.transform(), 1.0f, 1.0f)->SetEase(Ease::Linear);
    LinearValue(linked, 1.0f)->SetLink(a);
    Tweens::DOMoveX(b.transform(), 1.0f, 1.0f)->SetEase(Ease::Linear);
    Run(0.25);
    EXPECT_EQ(tweens().KillTweensOf(a), 2);
    Run(0.5);
    EXPECT_NEAR(a.transform().position().x, 0.25f, 1e-3f);
    EXPECT_NEAR(linked, 0.25f, 1e-3f);
    EXPECT_NEAR(b.transform().position().x, 0.75f, 1e-3f);
    EXPECT_EQ(tweens().KillTweensOf(a), 0);
}

TEST_F(TweenIds, CompleteJumpsEveryTweenUnderTheIdToItsEnd) {
    float v = 0.0f;
    LinearValue(v, 1.0f)->SetId("WardrobeClose");
    Run(0.1);
    EXPECT_EQ(tweens().Complete("WardrobeClose"), 1);
    // The end value is written inside Complete, with no further frame needed.
    EXPECT_FLOAT_EQ(v, 1.0f);
}

TEST_F(TweenIds, ARecipeBuildsItsTweenOnRestartAndRebuildsItOnceItIsGone) {
    GameObject& panel = GameObject::Create("panel");
    panel.transform().SetLocalPosition(Vector3(0, -500, 0));
    int builds = 0;
    // The recipe puts the panel back at -500 itself, because the tween starts from wherever the
    // panel is. On the second build the panel already stands at 0 and would otherwise not move.
    tweens().Register("UnlockedOpen", panel, [&panel, &builds] {
        ++builds;
        panel.transform().SetLocalPosition(Vector3(0, -500, 0));
        return Tweens::DOLocalMoveY(panel.transform(), 0.0f, 0.5f)->SetEase(Ease::Linear);
    });
    Run(0.5);
    EXPECT_EQ(builds, 0);  // nothing is built before the id is played
    EXPECT_EQ(tweens().Restart("UnlockedOpen"), 1);
    Run(0.25);
    // Half of the 0.5 seconds, so half way from -500 to 0.
    EXPECT_NEAR(panel.transform().localPosition().y, -250.0f, 1.0f);
    tweens().Restart("UnlockedOpen");  // still running: the same tween restarts
    EXPECT_EQ(builds, 1);
    EXPECT_FLOAT_EQ(panel.transform().localPosition().y, -500.0f);
    Run(1.0);
    EXPECT_FLOAT_EQ(panel.transform().localPosition().y, 0.0f);
    EXPECT_EQ(tweens().Restart("UnlockedOpen"), 1);  // finished and let go: built afresh
    EXPECT_EQ(builds, 2);
}

TEST_F(TweenIds, ARecipeIsForgottenWhenItsOwnerIsRemoved) {
    GameObject& panel = GameObject::Create("panel");
    int builds = 0;
    tweens().Register("ProgressionOpen", panel, [&panel, &builds] {
        ++builds;
        return Tweens::DOScale(panel.transform(), 2.0f, 0.5f);
    });
    engine.Destroy(panel);
    // Removal takes effect during a frame, so one has to pass before the recipe is gone.
    Run(0.1);
    // The recipe holds a reference to the panel, so building from it now would touch a removed
    // object.
    EXPECT_EQ(tweens().Restart("ProgressionOpen"), 0);
    EXPECT_EQ(builds, 0);
}

}  // namespace
}  // namespace pelmora
