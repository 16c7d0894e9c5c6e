// The player hub meeting the game's gate templates through the loop: once per gate, a pair removed together.
#include "age/YearManager.h"
#include "content/GateTemplates.h"
#include "content/RunnerContent.h"
#include "content/TransformationContent.h"
#include "platform/core/Engine.h"
#include "platform/math/Quat.h"
#include "run/DualGateWrapper.h"
#include "run/MathGateController.h"
#include "run/PlayerManager.h"
#include "run/RunnerPlayerController.h"

#include "TestFrames.h"

#include <gtest/gtest.h>

#include <memory>

namespace pelmora {
namespace {

using test::kFrame;

struct RunScene {
    Engine engine;
    RunnerPlayer player;
    YearManager* year = nullptr;

    RunScene() {
        GateTemplates::Register(engine);
        TransformationContent::Register(engine);
        BuildScope build(engine);
        RunnerLook look;
        look.startYear = 10;
        player = RunnerContent::BuildPlayer(engine, look);
        year = player.movee->GetComponent<YearManager>();
    }
    GameObject& Pair(float z, MathGateData left, MathGateData right) {
        GameObject& copy =
            *engine.templates().Instantiate(GateTemplates::kDualMathGate, {0, 0, z}, Quat::Identity());
        auto* pair = copy.GetComponent<DualGateWrapper>();
        pair->leftGateData = std::make_shared<MathGateData>(left);
        pair->rightGateData = std::make_shared<MathGateData>(right);
        pair->Setup();
        return copy;
    }
    void Step(int frames) { test::StepFrames(engine, frames); }
};

TEST(PlayerGates, TheGirlStandsStillUntilTheLevelStartsAndThenRuns) {
    RunScene scene;
    scene.Step(30);
    EXPECT_EQ(scene.player.root->transform().position().z, 0.0f);
    EXPECT_EQ(scene.year->Year(), 10);
    scene.player.playerManager->OnLevelStart(1);
    scene.Step(60);
    EXPECT_GT(scene.player.root->transform().position().z, 5.0f);
}

// Taking only the left gate gives 10 x 3 = 30. Applying both would give 26 or 18, and applying the
// left one twice 90.
TEST(PlayerGates, TakingOneGateOfAPairAppliesItOnceAndRemovesBoth) {
    RunScene scene;
    Ref<GameObject> pair(scene.Pair(6.0f, {Operation::Multiplication, OperationValuation::Years, 3},
                                    {Operation::Deduction, OperationValuation::Years, 4}));
    // Fetched before the run, since the pair that leads to it is gone afterwards.
    Ref<MathGateController> right(pair->GetComponent<DualGateWrapper>()->rightGateController);
    scene.player.movee->transform().SetLocalPosition({-1.3f, 0, 0});  // in line with the left gate
    scene.player.playerManager->OnLevelStart(1);
    scene.Step(120);
    EXPECT_EQ(scene.year->Year(), 30);
    EXPECT_FALSE(pair);
    EXPECT_FALSE(right);
}

// Where the probe touches both gates of a pair, the side of the girl's centre picks the gate, the same
// at every frame rate; the centre line counts as right.
TEST(PlayerGates, APairGivesTheGateOnTheSideOfTheGirlsCentreAtAnyFrameRate) {
    // Right gates: 10 + 1 = 11, x 3 = 33, - 4 = 29. Left gates: 10 x 2 = 20, + 3 = 23, x 2 = 46.
    // One wrong side changes the result: left first and then right twice would end at 56.
    struct Case {
        float x;
        int fps;
        int year;
    };
    // From 10: the left gates give x2, +3, x2; the right ones +1, x3, -4.
    for (const Case c : {Case{0.0f, 30, 29}, Case{0.0f, 60, 29}, Case{0.1f, 30, 29}, Case{0.1f, 60, 29},
                         Case{-0.1f, 30, 46}, Case{-0.1f, 60, 46}}) {
        RunScene scene;
        for (int i = 0; i < 3; ++i) {
            const MathGateData left =
                i == 1 ? MathGateData{Operation::Addition, OperationValuation::Years, 3}
                       : MathGateData{Operation::Multiplication, OperationValuation::Years, 2};
            const MathGateData right =
                i == 0   ? MathGateData{Operation::Addition, OperationValuation::Years, 1}
                : i == 1 ? MathGateData{Operation::Multiplication, OperationValuation::Years, 3}
                         : MathGateData{Operation::Deduction, OperationValuation::Years, 4};
            // The pairs stand at z 6, 14 and 22, so they are met one after another.
            scene.Pair(6.0f + 8.0f * static_cast<float>(i), left, right);
        }
        scene.player.movee->transform().SetLocalPosition({c.x, 0, 0});
        scene.player.playerManager->OnLevelStart(1);
        // The frame count grows with the rate, so each case runs four seconds of game time.
        for (int frame = 0; frame < 4 * c.fps; ++frame) scene.engine.Step(1.0 / c.fps);
        EXPECT_EQ(scene.year->Year(), c.year) << "girl at x " << c.x << ", " << c.fps << " frames a second";
    }
}

// The level is never started, so she stays at z 0 within the gate for all 20 frames. Months
// changes only how the amount is written: 2 still adds two years, 10 + 2 = 12, and a second
// application would show as 14.
TEST(PlayerGates, AGateIsAppliedOnceEvenWhileTheGirlStaysInsideIt) {
    RunScene scene;
    GameObject& gate =
        *scene.engine.templates().Instantiate(GateTemplates::kMathGate, {0, 0, 0}, Quat::Identity());
    auto* controller = gate.GetComponent<MathGateController>();
    controller->mathGateData =
        std::make_shared<MathGateData>(Operation::Addition, OperationValuation::Months, 2);
    // A single gate has no pair whose Setup would refresh it, so its look is updated by hand.
    controller->UpdateVisually();
    scene.Step(20);  // the girl stands inside the gate
    EXPECT_EQ(scene.year->Year(), 12);
}

}  // namespace
}  // namespace pelmora
