// One frame of the game's characters: the girl and N men, each an animator posing its model instance from
// its state's clip through the engine loop, with heap allocations per frame.
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorControllerLoader.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/LogCapture.h"
#include "platform/math/Quat.h"
#include "platform/model/ModelInstance.h"
#include "platform/model/Models.h"
#include "platform/render/Camera.h"

#include "AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

namespace pelmora {
namespace {

// The cast's skeleton, parents first.
constexpr std::pair<const char*, int> kBones[] = {
    {"Hips", -1},         {"Spine", 0},         {"Chest", 1},         {"Neck", 2},
    {"Head", 3},          {"LeftUpperArm", 2},  {"LeftLowerArm", 5},  {"LeftHand", 6},
    {"RightUpperArm", 2}, {"RightLowerArm", 8}, {"RightHand", 9},     {"LeftUpperLeg", 0},
    {"LeftLowerLeg", 11}, {"LeftFoot", 12},     {"RightUpperLeg", 0}, {"RightLowerLeg", 14},
    {"RightFoot", 15}};

// A one-second walk keyed at 30 frames a second: every bone swings, the hips bob.
AnimationClip SyntheticWalk() {
    std::vector<ClipChannel> channels;
    for (int bone = 0; bone < static_cast<int>(std::size(kBones)); ++bone) {
        ClipChannel turn{bone, ClipChannelPath::Rotation, ClipInterpolation::Linear, {}, {}};
        for (int k = 0; k <= 30; ++k) {
            const float half = 0.3f * std::sin(6.2831853f * k / 30.0f + bone);
            turn.times.push_back(k / 30.0f);
            turn.values.emplace_back(std::sin(half), 0.0f, 0.0f, std::cos(half));
        }
        channels.push_back(std::move(turn));
    }
    ClipChannel bob{0, ClipChannelPath::Translation, ClipInterpolation::Linear, {}, {}};
    for (int k = 0; k <= 30; ++k) {
        bob.times.push_back(k / 30.0f);
        bob.values.emplace_back(0.0f, 0.9f + 0.03f * std::sin(12.566f * k / 30.0f), 0.0f, 0.0f);
    }
    channels.push_back(std::move(bob));
    return AnimationClip("Walk", std::move(channels));
}

std::shared_ptr<const Model> SyntheticMan() {
    std::vector<ModelNode> nodes;
    for (const auto& [name, parent] : kBones) {
        ModelNode node;
        node.name = name;
        node.parent = parent;
        if (parent >= 0)
            nodes[static_cast<size_t>(parent)].children.push_back(static_cast<int>(nodes.size()));
        nodes.push_back(node);
    }
    return std::make_shared<const Model>("Man", std::move(nodes), std::vector<ModelMesh>{},
                                         std::vector<ModelSkin>{},
                                         std::vector<AnimationClip>{SyntheticWalk()});
}

// The shipped man once the cast has his walk; until then a stand-in of the same skeleton and clip size.
std::shared_ptr<const Model> ManModel(benchmark::State& state) {
    auto shipped = Models::Load("Models/Man");
    const bool usable = shipped && shipped->FindClip("Walk");
    state.SetLabel(usable ? "shipped Man.glb" : "stand-in man (17 bones, 31-key walk)");
    return usable ? shipped : SyntheticMan();
}

Animator& Animate(ModelInstance& instance, const char* controller) {
    Animator& animator = instance.gameObject().AddComponent<Animator>();
    animator.SetController(AnimatorControllerLoader::Load(controller));
    return animator;
}

// The game's camera, behind and above the girl, tilted down at the road by `pitch` degrees.
void PlaceCamera(float pitch) {
    GameObject& eye = GameObject::Create("Camera");
    eye.transform().SetPosition({0.0f, 6.0f, -7.5f});
    eye.transform().SetRotation(Quat::Euler(pitch, 0.0f, 0.0f));
    eye.AddComponent<Camera>();
}

// One frame with the running girl and range(0) walking men 2 m apart along the road, seen from the
// game's camera behind her; range(1) = 1 culls the men as the game does (posed only in view within 40 m).
void BM_GirlAndMenFrame(benchmark::State& state) {
    LogCapture quiet;  // clips the shipped girl may not have yet
    Engine engine;
    PlaceCamera(25.0f);
    ModelInstance& girl = ModelInstance::Instantiate(Models::Load("Models/Humanoid"));
    Animate(girl, "Animations/Girl").SetBool("Walk", true);
    const auto man = ManModel(state);
    for (int i = 0; i < state.range(0); ++i) {
        ModelInstance& instance = ModelInstance::Instantiate(man);
        instance.transform().SetPosition(
            {static_cast<float>(i % 3) - 1.0f, 0.0f, 2.0f * static_cast<float>(i)});
        Animator& animator = Animate(instance, "Animations/Man");
        animator.Play("Walk", 0, static_cast<float>(i) / 7.0f);
        if (state.range(1) == 0) continue;
        animator.cullingMode = AnimatorCullingMode::CullUpdateTransforms;
        animator.cullingDistance = 40.0f;
    }
    for (int i = 0; i < 60; ++i) engine.Step(1.0 / 60.0);  // past the girl's fade into her run
    bench::MeasureFrames(state, [&] { engine.Step(1.0 / 60.0); });
    state.SetItemsProcessed(state.iterations() * (state.range(0) + 1));
}
BENCHMARK(BM_GirlAndMenFrame)
    ->Args({0, 0})
    ->Args({100, 0})
    ->Args({100, 1})
    ->ArgNames({"men", "culled"})
    ->Unit(benchmark::kMicrosecond);

// One frame of range(0) men walking toward the camera as the road carries them, culled as the game does:
// each model sits on a man object moved every frame, so every culling sphere is placed anew, and the men
// in view pose their turning bones.
void BM_MenWalkingPastFrame(benchmark::State& state) {
    LogCapture quiet;
    Engine engine;
    PlaceCamera(25.0f);
    const auto model = ManModel(state);
    std::vector<Transform*> men;
    for (int i = 0; i < state.range(0); ++i) {
        GameObject& man = GameObject::Create("Man");
        man.transform().SetPosition({static_cast<float>(i % 3) - 1.0f, 0.0f, 2.0f * static_cast<float>(i)});
        Animator& animator = Animate(ModelInstance::Instantiate(model, &man.transform()), "Animations/Man");
        animator.Play("Walk", 0, static_cast<float>(i) / 7.0f);
        animator.cullingMode = AnimatorCullingMode::CullUpdateTransforms;
        animator.cullingDistance = 40.0f;
        men.push_back(&man.transform());
    }
    const float length = 2.0f * static_cast<float>(state.range(0));
    auto walk = [&] {
        for (Transform* man : men) {
            Vector3 at = man->localPosition();
            at.z = at.z > -10.0f ? at.z - 0.15f : at.z + length;  // past the camera: back to the far end
            man->SetLocalPosition(at);
        }
        engine.Step(1.0 / 60.0);
    };
    for (int i = 0; i < 60; ++i) walk();
    bench::MeasureFrames(state, [&] { walk(); });
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_MenWalkingPastFrame)->Arg(100)->ArgName("men")->Unit(benchmark::kMicrosecond);

// Writing range(0) men's poses into their nodes and reading every node's world matrix back, as the
// animation and the skinning do each frame: the hips placed whole, every other bone turned only. Two
// sampled poses alternate so that each write changes the node; range(1) = 1 writes the same pose again,
// which compares equal and keeps the cached world matrices.
void BM_PoseWrites(benchmark::State& state) {
    LogCapture quiet;
    Engine engine;
    const auto model = SyntheticMan();
    const AnimationClip& walk = *model->FindClip("Walk");
    std::vector<NodePose> poses[2];
    for (int i = 0; i < 2; ++i) {
        poses[i].resize(model->nodes().size());
        for (size_t n = 0; n < poses[i].size(); ++n) poses[i][n] = model->nodes()[n].pose;
        walk.Sample(0.3f * static_cast<float>(i + 1), poses[i]);
    }
    std::vector<ModelInstance::PosedNode> posed;
    for (int n = 0; n < static_cast<int>(std::size(kBones)); ++n) posed.push_back({n, n != 0});
    std::vector<ModelInstance*> men;
    for (int i = 0; i < state.range(0); ++i) men.push_back(&ModelInstance::Instantiate(model));
    size_t frame = 0;
    for (auto _ : state) {
        const std::vector<NodePose>& pose = poses[state.range(1) == 1 ? 0 : frame++ % 2];
        for (ModelInstance* man : men) {
            man->ApplyPose(pose, posed);
            for (int n = 0; n < static_cast<int>(std::size(kBones)); ++n)
                benchmark::DoNotOptimize(man->node(n)->localToWorldMatrix());
        }
    }
    state.SetItemsProcessed(state.iterations() * state.range(0) * static_cast<long long>(std::size(kBones)));
}
BENCHMARK(BM_PoseWrites)
    ->Args({100, 0})
    ->Args({100, 1})
    ->ArgNames({"men", "held"})
    ->Unit(benchmark::kMicrosecond);

// One frame of range(0) culled men out of sight behind the camera: nothing is posed, so the frame is their
// state machines' step (states, clip times, exit checks) and the culling test alone.
void BM_UnseenMenFrame(benchmark::State& state) {
    LogCapture quiet;
    Engine engine;
    PlaceCamera(0.0f);  // level: the men stand behind it
    const auto model = ManModel(state);
    for (int i = 0; i < state.range(0); ++i) {
        ModelInstance& instance = ModelInstance::Instantiate(model);
        const float behind = -20.0f - 2.0f * static_cast<float>(i);
        instance.transform().SetPosition({static_cast<float>(i % 3) - 1.0f, 0.0f, behind});
        Animator& animator = Animate(instance, "Animations/Man");
        animator.Play("Walk", 0, static_cast<float>(i) / 7.0f);
        animator.cullingMode = AnimatorCullingMode::CullUpdateTransforms;
    }
    for (int i = 0; i < 60; ++i) engine.Step(1.0 / 60.0);
    bench::MeasureFrames(state, [&] { engine.Step(1.0 / 60.0); });
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_UnseenMenFrame)->Arg(100)->ArgName("men")->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace pelmora

BENCHMARK_MAIN();
