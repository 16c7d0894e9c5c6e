// The game's characters animated through the loop: the player's girl and the man's state machine.
#include "content/RunnerContent.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorControllerLoader.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/LogCapture.h"
#include "platform/model/ModelInstance.h"
#include "platform/model/Models.h"
#include "platform/storage/Resources.h"
#include "powers/AnimationController.h"
#include "powers/AnimationEventCaller.h"
#include "powers/CharacterRotationManager.h"
#include "run/PlayerManager.h"

#include "TestFrames.h"
#include "platform/animation/ClipModels.h"

#include <gtest/gtest.h>

#include <string>

namespace pelmora {
namespace {

// The player's girl and the man are run through whole engine frames, and the animator's state on
// layer 0 is compared by name. The girl is built by the game's own content code and moves from
// idling to running when the level start is signalled. The man gets a small scene of his own,
// where the AnimationController sets parameters and the loaded state machine answers over the
// following frames. Parameters only show up as a new state once frames have been stepped, so each
// test sets first, then runs, then reads.
std::string State(const Animator& animator) {
    return std::string(animator.GetCurrentStateInfo(0).name);
}

TEST(CharacterAnimation, ThePlayersGirlIsTheAnimatedHumanoidThatIdlesUntilTheLevelStartsAndThenRuns) {
    Engine engine;
    LogCapture log;  // clips the shipped model may not have yet
    RunnerPlayer player;
    {
        BuildScope build(engine);
        player = RunnerContent::BuildPlayer(engine);
    }
    Transform* character = player.movee->transform().FindInChildren("Character");
    ASSERT_NE(character, nullptr);
    auto* instance = character->gameObject().GetComponent<ModelInstance>();
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(instance->model().name(), "Humanoid");
    EXPECT_NE(instance->FindNode("Hips"), nullptr);
    auto* animator = character->gameObject().GetComponent<Animator>();
    ASSERT_NE(animator, nullptr);
    EXPECT_EQ(animator->controller()->name, "Girl");
    EXPECT_EQ(animator->modelInstance(), instance);
    EXPECT_NE(character->gameObject().GetComponent<AnimationEventCaller>(), nullptr);
    auto* lean = player.root->GetComponent<CharacterRotationManager>();
    ASSERT_NE(lean, nullptr);
    EXPECT_EQ(lean->m_PlayerMesh.Get(), &character->gameObject());
    EXPECT_EQ(lean->m_MaxRotation, 20.0f);

    test::StepFrames(engine, 10);
    EXPECT_EQ(State(*animator), "Idle");
    // Held by value, so it keeps this moment's pose while the node moves on.
    const Vector3 breathing = instance->FindNode("Hips")->localPosition();
    test::StepFrames(engine, 30);
    EXPECT_NE(instance->FindNode("Hips")->localPosition(), breathing);  // her idle clip moves her
    player.playerManager->OnLevelStart(1);
    // One frame is enough for both the parameters and the state to change. The parameter is called
    // Walk although the state it leads to is Run.
    test::StepFrames(engine, 1);
    EXPECT_FALSE(animator->GetBool("Idle"));
    EXPECT_TRUE(animator->GetBool("Walk"));
    EXPECT_EQ(State(*animator), "Run");
}

// The shipped man when the cast has written him, else a stand-in with his clips.
std::shared_ptr<const Model> ManModel() {
    if (Resources::Exists("Models/Man", ResourceKind::Model)) return Models::Load("Models/Man");
    return test::SweepModel(
        "Man", {{"Walk", 1.0f}, {"Crawl", 1.2f}, {"InLove", 1.0f}, {"Death0", 1.2f}, {"Death1", 1.2f}});
}

// Members are built in declaration order: the engine comes first, the log is listening before the
// model loads, and the animator is on the object before the AnimationController. The state machine
// is set last, in the constructor body.
struct ManScene {
    Engine engine;
    LogCapture log;
    ModelInstance& man = ModelInstance::Instantiate(ManModel());
    Animator& animator = man.gameObject().AddComponent<Animator>();
    AnimationController& controller = man.gameObject().AddComponent<AnimationController>();

    ManScene() { animator.SetController(AnimatorControllerLoader::Load("Animations/Man")); }
    void Run(double seconds) { test::StepSeconds(engine, seconds); }
};

TEST(CharacterAnimation, AManWalksUntilDieNamesADeathClipWhichHeThenHolds) {
    // A new scene for each clip, since a man holds his death pose and could not show the second
    // one.
    for (int death : {0, 1}) {
        ManScene scene;
        EXPECT_EQ(scene.animator.GetInteger("Die"), -1);  // at rest no death is chosen
        scene.Run(1.5);
        EXPECT_EQ(State(scene.animator), "Walk");
        EXPECT_EQ(scene.log.CountAtLeast(LogLevel::Warning), 0);  // the model has every clip he plays
        scene.controller.SetInt(AnimationParameters::Die, death);
        scene.Run(3.0);
        EXPECT_EQ(State(scene.animator), "Death" + std::to_string(death));
        EXPECT_GE(scene.animator.GetCurrentStateInfo(0).normalizedTime, 1.0f);
    }
}

TEST(CharacterAnimation, AManHitByAHeartCrawlsAndThenStaysInLove) {
    ManScene scene;
    scene.Run(0.5);
    scene.controller.SetTrigger(AnimationParameters::Crawl);
    scene.Run(0.2);
    EXPECT_EQ(State(scene.animator), "Crawl");
    scene.Run(3.0);
    EXPECT_EQ(State(scene.animator), "InLove");
}

}  // namespace
}  // namespace pelmora
