// Animators posing model instances from their states' clips: lengths, crossfades, layers, missing clips.
#include "platform/animation/AnimationEventReceiver.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorControllerLoader.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/LogCapture.h"
#include "platform/math/Quat.h"
#include "platform/model/ModelInstance.h"
#include "platform/render/Camera.h"

#include "TestFrames.h"
#include "platform/animation/ClipModels.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace pelmora {
namespace {

struct PosedScene {
    Engine engine;
    ModelInstance& instance = ModelInstance::Instantiate(test::PoseModel());
    Animator& animator = instance.gameObject().AddComponent<Animator>();

    explicit PosedScene(const std::string& json) {
        animator.SetController(AnimatorControllerLoader::FromJson(json, "test"));
    }
    void Step(int frames) { test::StepFrames(engine, frames); }
    Vector3 At(const char* node) const { return instance.FindNode(node)->localPosition(); }
    float Yaw(const char* node) const {
        return Quat::Angle(Quaternion(1, 0, 0, 0), instance.FindNode(node)->localRotation());
    }
    std::string State(int layer = 0) const { return std::string(animator.GetCurrentStateInfo(layer).name); }
};

constexpr const char* kSweeping = R"({"layers": [{"name": "Base", "states": [
    {"name": "Sweeping", "clip": "Sweep", "loop": true}]}]})";

// A sweeping model, culled, on a carrier 10 ahead of a camera at the origin that looks along +z at it.
struct CarriedScene : PosedScene {
    GameObject& carrier = GameObject::Create("Carrier");
    GameObject& eye = GameObject::Create("Eye");

    CarriedScene() : PosedScene(kSweeping) {
        animator.cullingMode = AnimatorCullingMode::CullUpdateTransforms;
        instance.transform().SetParent(&carrier.transform(), false);
        carrier.transform().SetPosition({0, 0, 10});
        eye.AddComponent<Camera>();
    }
};

TEST(AnimatorClips, AStatePlaysItsClipIntoTheNodesAndTakesItsLengthFromTheClip) {
    PosedScene scene(R"({"parameters": [], "layers": [{"name": "Base", "states": [
        {"name": "Sweeping", "clip": "Sweep", "length": 5,
         "transitions": [{"to": "Resting", "hasExitTime": true, "exitTime": 1}]},
        {"name": "Resting", "clip": "Low", "length": 1, "loop": true}]}]})");
    EXPECT_EQ(scene.animator.modelInstance(), &scene.instance);  // found on its own object
    scene.Step(30);
    EXPECT_NEAR(scene.At("Arm").x, 0.5f, 1e-4f);
    EXPECT_FLOAT_EQ(scene.At("Arm").y, 0.5f);  // what the clip does not animate keeps its bind value
    EXPECT_FLOAT_EQ(scene.animator.GetCurrentStateInfo(0).length, 1.0f);
    scene.Step(36);
    EXPECT_EQ(scene.State(), "Resting");  // after the clip's 1 s, not the 5 s the data gave
    EXPECT_FLOAT_EQ(scene.At("Arm").x, 0.0f);
    EXPECT_FLOAT_EQ(scene.At("Hips").y, 1.0f);
}

TEST(AnimatorClips, ACrossfadeBlendsTheTwoStatesPosesOverItsDuration) {
    // The same half-second fade, given in seconds and in cycles of the 2-second source state.
    for (const char* fade : {R"("duration": 0.5)", R"("duration": 0.25, "fixedDuration": false)"}) {
        SCOPED_TRACE(fade);
        PosedScene scene(std::string(R"({"parameters": [{"name": "Go", "type": "trigger"}],
            "layers": [{"name": "Base", "states": [
            {"name": "Low", "clip": "Low", "length": 2, "loop": true,
             "transitions": [{"to": "High", )") +
                         fade + R"(, "conditions": [{"parameter": "Go"}]}]},
            {"name": "High", "clip": "High", "length": 1, "loop": true}]}]})");
        scene.animator.SetTrigger("Go");
        scene.Step(1);  // the fade starts
        EXPECT_EQ(scene.State(), "High");
        EXPECT_FLOAT_EQ(scene.At("Hips").x, 0.0f);
        scene.Step(15);  // a quarter second: halfway
        EXPECT_NEAR(scene.At("Hips").x, 1.0f, 1e-4f);
        EXPECT_NEAR(scene.Yaw("Hips"), 45.0f, 0.05f);
        EXPECT_FLOAT_EQ(scene.At("Hips").y, 1.0f);
        scene.Step(15);
        EXPECT_NEAR(scene.At("Hips").x, 2.0f, 1e-5f);
        EXPECT_NEAR(scene.Yaw("Hips"), 90.0f, 0.05f);
    }
}

TEST(AnimatorClips, AnUpperLayerOverridesTheOnesBelowByItsWeightOnlyWhereItsClipAnimates) {
    PosedScene scene(R"({"parameters": [], "layers": [
        {"name": "Base", "states": [{"name": "Sweeping", "clip": "Sweep", "loop": true}]},
        {"name": "Upper", "weight": 0.25, "states": [{"name": "Raised", "clip": "High", "loop": true}]}]})");
    scene.Step(30);
    EXPECT_NEAR(scene.At("Hips").x, 0.5f, 1e-5f);  // a quarter of the way from the base's 0 to 2
    EXPECT_NEAR(scene.Yaw("Hips"), 22.5f, 0.05f);
    EXPECT_NEAR(scene.At("Arm").x, 0.5f, 1e-4f);  // the base's sweep, which the upper clip leaves alone
    scene.animator.SetLayerWeight(1, 0.0f);
    scene.Step(1);
    EXPECT_FLOAT_EQ(scene.At("Hips").x, 0.0f);
}

TEST(AnimatorClips, AClipTheModelLacksIsLoggedOnceAndItsStateHoldsTheBindPose) {
    LogCapture log;
    const std::string json = R"({"name": "Ghosts", "parameters": [], "layers": [{"name": "Base",
        "states": [{"name": "Ghost", "clip": "Nowhere", "length": 1, "loop": true}]}]})";
    PosedScene scene(json);
    ModelInstance& second = ModelInstance::Instantiate(scene.instance.sharedModel());
    Animator& other = second.gameObject().AddComponent<Animator>();
    other.SetController(scene.animator.controller());
    scene.instance.FindNode("Hips")->SetLocalPosition({5, 5, 5});
    scene.Step(3);
    EXPECT_EQ(scene.At("Hips"), Vector3(0, 1, 0));
    int lines = 0;
    for (const LogLine& line : log.Lines()) lines += line.message.find("Nowhere") != std::string::npos;
    EXPECT_EQ(lines, 1);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "'Pose' has no clip Nowhere"));
}

TEST(AnimatorClips, AnAnimatorToldItsInstancePosesItAndWithoutOneLeavesNodesAlone) {
    Engine engine;
    ModelInstance& instance = ModelInstance::Instantiate(test::PoseModel());
    GameObject& holder = GameObject::Create("Holder");
    Animator& animator = holder.AddComponent<Animator>();
    animator.SetController(AnimatorControllerLoader::FromJson(
        R"({"layers": [{"name": "Base", "states": [{"name": "Up", "clip": "High", "loop": true}]}]})",
        "test"));
    test::StepFrames(engine, 2);
    EXPECT_FLOAT_EQ(instance.FindNode("Hips")->localPosition().x, 0.0f);
    animator.SetModelInstance(&instance);
    test::StepFrames(engine, 1);
    EXPECT_FLOAT_EQ(instance.FindNode("Hips")->localPosition().x, 2.0f);
}

TEST(AnimatorClips, ACulledAnimatorKeepsPlayingButPosesOnlyWhileACameraSeesItsModel) {
    const std::string sweeping = R"({"layers": [{"name": "Base", "states": [
        {"name": "Sweeping", "clip": "Sweep", "loop": true,
         "events": [{"time": 0.5, "function": "Halfway"}]}]}]})";
    PosedScene scene(sweeping);
    ModelInstance& always = ModelInstance::Instantiate(scene.instance.sharedModel());
    always.gameObject().AddComponent<Animator>().SetController(scene.animator.controller());
    scene.animator.cullingMode = AnimatorCullingMode::CullUpdateTransforms;
    scene.Step(6);  // no camera yet: nothing to judge by, so it poses
    EXPECT_NEAR(scene.At("Arm").x, 0.1f, 1e-4f);
    GameObject& eye = GameObject::Create("Eye");
    eye.AddComponent<Camera>().farClipPlane = 50.0f;  // at the origin, looking along +z
    scene.instance.transform().SetPosition({0, 0, -10});
    always.transform().SetPosition({0, 0, -10});
    LogCapture log;
    scene.Step(30);
    EXPECT_NEAR(scene.At("Arm").x, 0.1f, 1e-4f);  // held where it was last seen
    EXPECT_NEAR(scene.animator.GetCurrentStateInfo(0).normalizedTime, 0.6f, 1e-4f);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "'Halfway'"));  // its events still fire
    EXPECT_NEAR(always.FindNode("Arm")->localPosition().x, 0.6f,
                1e-4f);  // the default animates out of sight too
    scene.instance.transform().SetPosition({0, 0, 10});
    scene.Step(6);
    EXPECT_NEAR(scene.At("Arm").x, 0.7f, 1e-4f);         // back in view: the current pose at once
    scene.instance.transform().SetPosition({0, 0, 80});  // beyond the far plane
    scene.Step(6);
    EXPECT_NEAR(scene.At("Arm").x, 0.7f, 1e-4f);
    scene.animator.cullingDistance = 5.0f;
    scene.instance.transform().SetPosition({0, 0, 10});  // in view, but farther than the distance
    scene.Step(6);
    EXPECT_NEAR(scene.At("Arm").x, 0.7f, 1e-4f);

    // One that was never seen is posed once all the same, so it never stands in its bind pose.
    ModelInstance& late = ModelInstance::Instantiate(scene.instance.sharedModel());
    late.transform().SetPosition({0, 0, -10});
    Animator& lateAnimator = late.gameObject().AddComponent<Animator>();
    lateAnimator.cullingMode = AnimatorCullingMode::CullUpdateTransforms;
    lateAnimator.SetController(scene.animator.controller());
    scene.Step(6);
    EXPECT_NEAR(late.FindNode("Arm")->localPosition().x, 1.0f / 60.0f, 1e-4f);
}

TEST(AnimatorClips, CullingFollowsTheCamerasAsTheyTurnAndSwitchBetweenFrames) {
    PosedScene scene(kSweeping);
    scene.animator.cullingMode = AnimatorCullingMode::CullUpdateTransforms;
    scene.instance.transform().SetPosition({0, 0, 10});
    GameObject& eye = GameObject::Create("Eye");
    eye.AddComponent<Camera>();  // at the origin, looking along +z: sees the model
    GameObject& side = GameObject::Create("Side");
    Camera& sideCamera = side.AddComponent<Camera>();
    side.transform().SetPosition({0, 0, 20});  // looking away from the model
    scene.Step(6);
    EXPECT_NEAR(scene.At("Arm").x, 0.1f, 1e-4f);
    eye.transform().SetRotation(Quat::Euler(0.0f, 180.0f, 0.0f));  // both look away now
    scene.Step(6);
    EXPECT_NEAR(scene.At("Arm").x, 0.1f, 1e-4f);
    side.transform().SetRotation(Quat::Euler(0.0f, 180.0f, 0.0f));  // the second turns to it
    scene.Step(6);
    EXPECT_NEAR(scene.At("Arm").x, 0.3f, 1e-4f);
    sideCamera.SetEnabled(false);  // a switched-off camera sees nothing
    scene.Step(6);
    EXPECT_NEAR(scene.At("Arm").x, 0.3f, 1e-4f);
    sideCamera.SetEnabled(true);
    scene.Step(6);
    EXPECT_NEAR(scene.At("Arm").x, 0.5f, 1e-4f);
}

TEST(AnimatorClips, CullingSeesAModelMovedOnlyThroughItsParentAndACameraThatMovesPastItStanding) {
    CarriedScene scene;  // the camera sees the model
    scene.animator.cullingDistance = 30.0f;
    GameObject& carrier = scene.carrier;
    GameObject& eye = scene.eye;
    scene.Step(6);
    EXPECT_NEAR(scene.At("Arm").x, 0.1f, 1e-4f);
    carrier.transform().SetPosition({0, 0, -10});  // carried behind the camera
    scene.Step(6);
    EXPECT_NEAR(scene.At("Arm").x, 0.1f, 1e-4f);
    carrier.transform().SetPosition({0, 0, 10});  // and back into view
    scene.Step(6);
    EXPECT_NEAR(scene.At("Arm").x, 0.3f, 1e-4f);
    eye.transform().SetPosition({0, 0, -40});  // the camera backs away beyond the culling distance
    scene.Step(6);
    EXPECT_NEAR(scene.At("Arm").x, 0.3f, 1e-4f);
    eye.transform().SetPosition({0, 0, -15});  // and comes near again while the model stands
    scene.Step(6);
    EXPECT_NEAR(scene.At("Arm").x, 0.5f, 1e-4f);
}

// Every node's local placement after each frame, for comparing runs to the bit.
using Placements = std::vector<std::pair<Vector3, Quaternion>>;

void Record(const ModelInstance& instance, Placements& into) {
    for (int i = 0; i < static_cast<int>(instance.model().nodes().size()); ++i) {
        into.emplace_back(instance.node(i)->localPosition(), instance.node(i)->localRotation());
    }
}

// Three men on one controller: the first two in step, the third half a cycle on; the second is sent into
// a crossfade at frame 10. Men left out of `playing` are not made; each man's placements are what he
// alone would show.
std::vector<Placements> Men(std::vector<bool> playing) {
    Engine engine;
    const auto controller = AnimatorControllerLoader::FromJson(
        R"({"parameters": [{"name": "Go", "type": "trigger"}], "layers": [{"name": "Base", "states": [
            {"name": "Sweeping", "clip": "Sweep", "loop": true,
             "transitions": [{"to": "High", "duration": 0.5, "conditions": [{"parameter": "Go"}]}]},
            {"name": "High", "clip": "High", "loop": true}]}]})",
        "test");
    const auto model = test::PoseModel();
    const float starts[] = {0.0f, 0.0f, 0.5f};
    std::vector<ModelInstance*> men(3, nullptr);
    for (size_t i = 0; i < men.size(); ++i) {
        if (!playing[i]) continue;
        men[i] = &ModelInstance::Instantiate(model);
        Animator& animator = men[i]->gameObject().AddComponent<Animator>();
        animator.SetController(controller);
        animator.Play("Sweeping", 0, starts[i]);
    }
    std::vector<Placements> seen(men.size());
    for (int frame = 0; frame < 50; ++frame) {
        if (frame == 10 && men[1]) men[1]->GetComponent<Animator>()->SetTrigger("Go");
        test::StepFrames(engine, 1);
        for (size_t i = 0; i < men.size(); ++i) {
            if (men[i]) Record(*men[i], seen[i]);
        }
    }
    return seen;
}

TEST(AnimatorClips, MenPoseAsEachWouldAloneInStepOutOfStepAndOnceOneCrossfadesAway) {
    const std::vector<Placements> together = Men({true, true, true});
    EXPECT_EQ(together[0], Men({true, false, false})[0]);
    EXPECT_EQ(together[1], Men({false, true, false})[1]);
    EXPECT_EQ(together[2], Men({false, false, true})[2]);
    EXPECT_NE(together[0], together[1]);
    EXPECT_NE(together[0], together[2]);
}

TEST(AnimatorClips, NodesTheNewStatesClipLeavesAloneReturnToTheirBindPlacement) {
    PosedScene scene(R"({"parameters": [], "layers": [{"name": "Base", "states": [
        {"name": "Up", "clip": "High", "loop": true},
        {"name": "Sweeping", "clip": "Sweep", "loop": true}]}]})");
    scene.Step(3);
    EXPECT_FLOAT_EQ(scene.At("Hips").x, 2.0f);
    scene.animator.Play("Sweeping");
    scene.Step(30);
    EXPECT_EQ(scene.At("Hips"), Vector3(0, 1, 0));  // High moved it; Sweep does not animate it
    EXPECT_EQ(scene.instance.FindNode("Hips")->localRotation(), Quaternion(1, 0, 0, 0));
    EXPECT_NEAR(scene.At("Arm").x, 0.5f, 1e-4f);
    scene.animator.Play("Up");
    scene.Step(1);
    EXPECT_EQ(scene.At("Arm"), Vector3(0, 0.5f, 0));
    EXPECT_FLOAT_EQ(scene.At("Hips").x, 2.0f);
}

TEST(AnimatorClips, ANodeOneStateTurnsAndAnotherMovesIsPlacedWholeWhicheverPlays) {
    // Arm: "Turn" only turns it, "Reach" only moves it; a jump between them neither blends nor fades.
    std::vector<ModelNode> nodes(2);
    nodes[0].name = "Hips";
    nodes[0].children = {1};
    nodes[1].name = "Arm";
    nodes[1].parent = 0;
    nodes[1].pose.position = {0, 0.5f, 0};
    ClipChannel turn{
        1, ClipChannelPath::Rotation, ClipInterpolation::Linear, {0.0f, 1.0f}, {{0, 0, 0, 1}, {0, 1, 0, 0}}};
    std::vector<AnimationClip> clips = {AnimationClip("Turn", {turn}),
                                        test::SweepClip("Reach", 1, 0.5f, 1.0f)};
    Engine engine;
    ModelInstance& instance = ModelInstance::Instantiate(std::make_shared<const Model>(
        "Arms", std::move(nodes), std::vector<ModelMesh>{}, std::vector<ModelSkin>{}, std::move(clips)));
    Animator& animator = instance.gameObject().AddComponent<Animator>();
    animator.SetController(AnimatorControllerLoader::FromJson(
        R"({"layers": [{"name": "Base", "states": [{"name": "Turning", "clip": "Turn", "loop": true},
            {"name": "Reaching", "clip": "Reach", "loop": true}]}]})",
        "test"));
    const Transform& arm = *instance.FindNode("Arm");
    test::StepFrames(engine, 30);
    EXPECT_NEAR(Quat::Angle(Quaternion(1, 0, 0, 0), arm.localRotation()), 90.0f, 0.5f);
    EXPECT_EQ(arm.localPosition(), Vector3(0, 0.5f, 0));
    animator.Play("Reaching", 0, 0.5f);
    test::StepFrames(engine, 1);
    EXPECT_NEAR(arm.localPosition().x, 0.5f + 1.0f / 60.0f, 1e-4f);
    EXPECT_EQ(arm.localRotation(), Quaternion(1, 0, 0, 0));
    animator.Play("Turning", 0, 0.25f);
    test::StepFrames(engine, 1);
    EXPECT_EQ(arm.localPosition(), Vector3(0, 0.5f, 0));  // back from where Reach left it
    EXPECT_NEAR(Quat::Angle(Quaternion(1, 0, 0, 0), arm.localRotation()), 48.0f, 0.5f);
}

TEST(AnimatorClips, CullingJudgesAModelSetOffItsObjectByItsOwnPlacement) {
    CarriedScene scene;  // the camera sees the carrier
    GameObject& carrier = scene.carrier;
    scene.Step(6);
    EXPECT_NEAR(scene.At("Arm").x, 0.1f, 1e-4f);
    scene.instance.transform().SetLocalPosition({0, 0, -20});  // behind the camera; the carrier stands
    scene.Step(6);
    EXPECT_NEAR(scene.At("Arm").x, 0.1f, 1e-4f);
    carrier.transform().SetPosition({0, 0, 30});  // carried back into view while set off
    scene.Step(6);
    EXPECT_NEAR(scene.At("Arm").x, 0.3f, 1e-4f);
    scene.instance.transform().SetLocalScale(Vector3(0.001f));  // on the carrier's spot, but scaled
    carrier.transform().SetPosition({0, 0, -10});
    scene.Step(6);
    EXPECT_NEAR(scene.At("Arm").x, 0.3f, 1e-4f);
    scene.instance.transform().SetLocalPosition({0, 0, 0});
    scene.instance.transform().SetLocalScale(Vector3(1.0f));  // on the carrier, which is out of view
    scene.Step(6);
    EXPECT_NEAR(scene.At("Arm").x, 0.3f, 1e-4f);
    carrier.transform().SetPosition({0, 0, 10});
    scene.Step(6);
    EXPECT_NEAR(scene.At("Arm").x, 0.6f, 1e-4f);
}

class HalfwayCounter : public Component, public AnimationEventReceiver {
  public:
    int heard = 0;
    bool OnAnimationEvent(std::string_view, const AnimationEventArgs&) override {
        ++heard;
        return true;
    }
};

TEST(AnimatorClips, AStatesSpeedOverItsClipsLengthTimesItsEventsAndItsExit) {
    struct Case {
        const char* clip;  // Sweep lasts 1 s; Low is a single key, so the state keeps its own 2 s
        float speed;
        bool exits;  // with an exit at the end, or with the halfway event alone
        float seconds;
    };
    for (const Case& c :
         {Case{"Sweep", 1.0f, true, 1.0f}, Case{"Sweep", 2.0f, true, 0.5f}, Case{"Sweep", 0.5f, false, 2.0f},
          Case{"Low", 2.0f, true, 1.0f}, Case{"Low", 1.0f, false, 2.0f}}) {
        SCOPED_TRACE(std::string(c.clip) + " at speed " + std::to_string(c.speed));
        const std::string exit =
            c.exits ? R"(, "transitions": [{"to": "Resting", "hasExitTime": true}])" : "";
        PosedScene scene(std::string(R"({"layers": [{"name": "Base", "states": [
            {"name": "Playing", "clip": ")") +
                         c.clip + R"(", "length": 2, "speed": )" + std::to_string(c.speed) +
                         R"(, "events": [{"time": 0.5, "function": "Halfway"}])" + exit +
                         R"(}, {"name": "Resting", "clip": "Low", "loop": true}]}]})");
        auto& counter = scene.instance.gameObject().AddComponent<HalfwayCounter>();
        const int half = static_cast<int>(c.seconds * 30.0f);  // frames to the halfway mark
        scene.Step(half - 2);
        EXPECT_EQ(counter.heard, 0);
        scene.Step(4);
        EXPECT_EQ(counter.heard, 1);
        scene.Step(half - 4);
        EXPECT_EQ(scene.State(), "Playing");
        scene.Step(4);
        EXPECT_EQ(scene.State(), c.exits ? "Resting" : "Playing");
        EXPECT_EQ(counter.heard, 1);  // the clip does not loop: its event fires once
    }
}

}  // namespace
}  // namespace pelmora
