// The parameter vocabulary reaching the characters' state machines, and the layer-weight routine.
#include "powers/AnimationController.h"

#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorControllerLoader.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/LogCapture.h"

#include "TestFrames.h"

#include <gtest/gtest.h>

#include <string>

namespace pelmora {
namespace {

// Selects which setter and getter pair the vocabulary test uses for a parameter.
enum class Kind { Bool, Int, Trigger };

// Ties an enum member to the exact string the state machines use. The name is checked against
// AnimationParametersName and is also used to read the animator directly, so a wrong spelling on
// either side shows up.
struct Vocabulary {
    AnimationParameters member;
    const char* name;
    Kind kind;
};

// Every member but Default, with the kind the game sets it as.
constexpr Vocabulary kVocabulary[] = {
    {AnimationParameters::Idle, "Idle", Kind::Bool},
    {AnimationParameters::Walk, "Walk", Kind::Bool},
    {AnimationParameters::Dance, "Dance", Kind::Int},
    {AnimationParameters::Transform, "Transform", Kind::Trigger},
    {AnimationParameters::Kiss, "Kiss", Kind::Trigger},
    {AnimationParameters::Die, "Die", Kind::Int},
    {AnimationParameters::Random, "Random", Kind::Int},
    {AnimationParameters::GameEnd, "GameEnd", Kind::Trigger},
    {AnimationParameters::Crawl, "Crawl", Kind::Trigger},
    {AnimationParameters::Sword, "Sword", Kind::Trigger},
    {AnimationParameters::Spear, "Spear", Kind::Trigger},
    {AnimationParameters::Arrow, "Arrow", Kind::Trigger},
    {AnimationParameters::SinglePistol, "SinglePistol", Kind::Trigger},
    {AnimationParameters::DoublePistol, "DoublePistol", Kind::Trigger},
    {AnimationParameters::HeavyGun, "HeavyGun", Kind::Trigger},
    {AnimationParameters::GreatSword, "GreatSword", Kind::Trigger},
    {AnimationParameters::Jump, "Jump", Kind::Trigger},
    {AnimationParameters::Lean, "Lean", Kind::Trigger},
    {AnimationParameters::TwoHandedLong, "TwoHandedLong", Kind::Trigger},
    {AnimationParameters::Slap, "Slap", Kind::Trigger},
    {AnimationParameters::KissMan, "KissMan", Kind::Trigger},
    {AnimationParameters::Sing, "Sing", Kind::Trigger},
    {AnimationParameters::StartTransform, "StartTransform", Kind::Trigger},
    {AnimationParameters::Punch, "Punch", Kind::Trigger},
    {AnimationParameters::Pose, "Pose", Kind::Trigger},
    {AnimationParameters::IsMaxEra, "IsMaxEra", Kind::Bool},
};

// Holds references to objects created in the current engine, so an Engine has to exist first and
// outlive it. The members are initialised in the order they are declared, and the last two need
// object, so that order must be kept. The animator is added before the AnimationController, which
// lets the latter find it at creation; a later test covers the reverse order.
struct Character {
    GameObject& object;
    Animator& animator;
    AnimationController& controller;

    explicit Character(const char* controllerPath)
        : object(GameObject::Create("Character")),
          animator(object.AddComponent<Animator>()),
          controller(object.AddComponent<AnimationController>()) {
        animator.SetController(AnimatorControllerLoader::Load(controllerPath));
    }
};

TEST(AnimationController, EveryParameterNameSetsTheParameterOfItsKindOnTheGirlAndTheMan) {
    EXPECT_EQ(AnimationParametersName(AnimationParameters::Default), "Default");
    for (const char* path : {"Animations/Girl", "Animations/Man"}) {
        SCOPED_TRACE(path);
        Engine engine;
        // Starts before the character is built, so warnings from loading the controller count
        // against the final check as well.
        LogCapture log;
        Character character(path);
        ASSERT_NE(character.animator.controller(), nullptr);
        // Together with the loop below, equal sizes mean the controller has these parameters and
        // no others. A new row in the table therefore needs a matching parameter in both the
        // girl's and the man's controller.
        EXPECT_EQ(character.animator.controller()->parameters.size(), std::size(kVocabulary));
        for (const Vocabulary& entry : kVocabulary) {
            SCOPED_TRACE(entry.name);
            EXPECT_EQ(AnimationParametersName(entry.member), entry.name);
            switch (entry.kind) {
                case Kind::Bool:
                    // Written through the enum and read back by name from the animator, which
                    // bypasses the class under test. Setting it both ways shows that the value
                    // itself is passed on, not just a fixed true.
                    character.controller.SetBool(entry.member, true);
                    EXPECT_TRUE(character.animator.GetBool(entry.name));
                    character.controller.SetBool(entry.member, false);
                    EXPECT_FALSE(character.animator.GetBool(entry.name));
                    break;
                case Kind::Int:
                    character.controller.SetInt(entry.member, 2);
                    EXPECT_EQ(character.animator.GetInteger(entry.name), 2);
                    break;
                case Kind::Trigger:
                    character.controller.SetTrigger(entry.member);
                    // No frame is stepped in this loop, so no transition can use up the trigger
                    // before it is read. It is reset afterwards so that it does not stay pending
                    // while the other parameters are tried.
                    EXPECT_TRUE(character.animator.GetTrigger(entry.name));
                    character.animator.ResetTrigger(entry.name);
                    break;
            }
        }
        EXPECT_EQ(log.CountAtLeast(LogLevel::Warning), 0);  // no name or kind was refused
    }
}

TEST(AnimationController, SetBoolBeforeTheFirstFrameReachesTheStateMachine) {
    Engine engine;
    GameObject& object = GameObject::Create("Girl");
    // The setter comes first, so its own lookup at creation found no state machine yet.
    AnimationController& controller = object.AddComponent<AnimationController>();
    Animator& animator = object.AddComponent<Animator>();
    animator.SetController(AnimatorControllerLoader::Load("Animations/Girl"));
    // Called before any frame has run, so the controller has to find the animator now or keep the
    // value until it can. If the call were lost, the state after one step would not be Run, the
    // state that the Walk parameter leads to.
    controller.SetBool(AnimationParameters::Walk, true);
    test::StepFrames(engine, 1);
    EXPECT_EQ(std::string(animator.GetCurrentStateInfo(0).name), "Run");
}

TEST(AnimationController, TheLayerWeightRoutineStepsOncePerFrameAndEndsAtExactlyItsTarget) {
    Engine engine;
    GameObject& object = GameObject::Create("Girl");
    Animator& animator = object.AddComponent<Animator>();
    // A small controller made for this test, with an Arms layer at index 1 that starts at weight
    // 0, so the expected weights do not depend on the characters' own files.
    animator.SetController(AnimatorControllerLoader::FromJson(
        R"({"layers": [{"name": "Base", "states": [{"name": "Idle", "loop": true}]},
                       {"name": "Arms", "weight": 0, "states": [{"name": "Wave", "loop": true}]}]})",
        "layers"));
    AnimationController& controller = object.AddComponent<AnimationController>();
    // Gives the engine a last frame of 1/60 second, which the routine's first step below uses.
    test::StepFrames(engine, 1);
    controller.StartCoroutine(controller.SetLayerWeight(1, 1.0f, 0.3f));
    // Started between frames, its first step already counts the last frame's time.
    EXPECT_NEAR(animator.GetLayerWeight(1), (1.0f / 60.0f) / 0.3f, 1e-5f);
    // Each frame adds (1/60) / 0.3 = 1/18. One step has already been taken at the start, so nine
    // more give 10/18, about 0.556.
    test::StepFrames(engine, 9);
    EXPECT_NEAR(animator.GetLayerWeight(1), 10.0f / 18.0f, 1e-4f);
    test::StepSeconds(engine, 0.3);
    // Compared exactly, unlike the checks on the way: the added fractions carry rounding errors,
    // so the routine has to finish on the target itself. The 0.3 seconds are more than the 8/18
    // still to go requires, which also shows that it does not overshoot.
    EXPECT_EQ(animator.GetLayerWeight(1), 1.0f);

    controller.DecreaseWeight();  // the same routine towards 0, also a clip event
    // Long enough for the whole way down from 1; the end value is again compared exactly, so a
    // small leftover weight would fail.
    test::StepSeconds(engine, 0.4);
    EXPECT_EQ(animator.GetLayerWeight(1), 0.0f);
}

}  // namespace
}  // namespace pelmora
