// The girl's lean into a scripted drag: dead band, scale, clamp, and the ease back on release.
#include "powers/CharacterRotationManager.h"

#include "platform/core/GameObject.h"
#include "platform/math/ScalarMath.h"
#include "platform/math/Quat.h"
#include "run/RunnerTestScene.h"

#include <gtest/gtest.h>

namespace pelmora {
namespace {

using testing::RunnerScene;

struct LeanScene : RunnerScene {
    GameObject& model = GameObject::Create("Character", &movee.transform());
    CharacterRotationManager& lean = root.AddComponent<CharacterRotationManager>();

    LeanScene() {
        lean.m_TouchControlHelper = Ref<TouchControlHelper>(touch);
        lean.m_PlayerMesh = Ref<GameObject>(model);
        lean.m_MaxRotation = 20.0f;
    }
    /// Signed yaw of the model in degrees.
    float Yaw() const { return ScalarMath::DeltaAngle(0.0f, model.transform().localEulerAngles().y); }
};

TEST(CharacterRotationManager, TheLeanIsTheSwipeTimesMaxAndFortyFiveClampedAndNothingInsideTheDeadBand) {
    struct Case {
        float swipe;
        float lean;
    };
    for (const Case& c : {Case{0.001f, 0.0f}, Case{-0.001f, 0.0f}, Case{0.01f, 9.0f}, Case{-0.01f, -9.0f},
                          Case{0.05f, 20.0f}, Case{-0.05f, -20.0f}}) {
        SCOPED_TRACE(c.swipe);
        LeanScene scene;
        scene.model.transform().SetLocalRotation(Quat::Euler(0, 5, 0));  // already leaning a little
        scene.touch.SetEnabled(false);  // the swipe value is set exactly below
        scene.Down(270.0f);
        for (int frame = 0; frame < 60; ++frame) {
            scene.touch.horizontalSwipeConstant = c.swipe;
            scene.Step();
        }
        EXPECT_NEAR(scene.Yaw(), c.lean, 0.01f);
        EXPECT_NEAR(scene.model.transform().localEulerAngles().x, 0.0f, 1e-3f);
    }
}

TEST(CharacterRotationManager, TheGirlLeansIntoADragAndEasesBackStraightWhenTheFingerLifts) {
    LeanScene scene;
    scene.Down(100.0f);
    scene.Step();
    for (int frame = 1; frame <= 60; ++frame) {
        scene.Move(100.0f + 5.4f * frame);  // a hundredth of the 540-pixel width each frame
        scene.Step();
    }
    EXPECT_NEAR(scene.Yaw(), 9.0f, 0.05f);
    scene.Up();
    scene.Step(6);
    EXPECT_GT(scene.Yaw(), 0.0f);
    EXPECT_LT(scene.Yaw(), 9.0f);
    scene.Step(54);
    EXPECT_NEAR(scene.Yaw(), 0.0f, 0.01f);
}

TEST(CharacterRotationManager, ATurnGivenToTheModelByOtherCodeIsReadAgainNotTheLastLeanKept) {
    LeanScene scene;
    scene.Step(30);  // settled straight: the lean's input and output stay the same frame after frame
    // Something else turns her model (a show, a reset): the next lean starts from that rotation.
    scene.model.transform().SetLocalRotation(Quat::Euler(10.0f, 50.0f, 0.0f));
    scene.Step();
    EXPECT_NEAR(scene.model.transform().localEulerAngles().x, 10.0f, 1e-3f);
    EXPECT_LT(scene.Yaw(), 50.0f);
    EXPECT_GT(scene.Yaw(), 5.0f);  // eased, not snapped back to the straight rotation kept from before
    scene.Step(60);
    EXPECT_NEAR(scene.Yaw(), 0.0f, 0.01f);
    EXPECT_NEAR(scene.model.transform().localEulerAngles().x, 10.0f, 1e-3f);
}

}  // namespace
}  // namespace pelmora
