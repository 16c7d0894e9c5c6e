// Cost per frame of many animators, path followers and a camera rig stepping through the engine loop,
// and of sampling one clip.
#include "platform/core/Engine.h"
#include "platform/animation/AnimationEventReceiver.h"
#include "platform/animation/Animator.h"
#include "platform/camera/CameraBrain.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/curves/PathFollower.h"
#include "platform/curves/Spline.h"
#include "platform/math/Quat.h"
#include "platform/model/AnimationClip.h"

#include <benchmark/benchmark.h>

namespace pelmora {
namespace {

class Sink : public Component, public AnimationEventReceiver {
  public:
    Sink() {
        RegisterAnimationEvent("Hit", [] {});
    }
};

std::shared_ptr<AnimatorController> Machine() {
    auto c = std::make_shared<AnimatorController>();
    c->AddParameter("Attack", AnimatorParameterType::Trigger);
    c->AddParameter("Walk", AnimatorParameterType::Bool);
    AnimatorLayer& base = c->AddLayer("Base");
    base.AddState("Idle", 1.0f, true).AddTransition("Attack").When("Attack", AnimatorConditionMode::If);
    base.AddState("Attack", 0.4f, false).AddEvent(0.5f, "Hit").AddTransition("Idle").ExitAt(1.0f);
    c->AddLayer("Upper", 0.5f).AddState("Wave", 0.3f, true).AddEvent(0.2f, "Hit");
    return c;
}

// One frame of `count` animators that attack every half second.
void BM_AnimatorsPerFrame(benchmark::State& state) {
    Engine engine;
    auto controller = Machine();
    std::vector<Animator*> animators;
    for (int i = 0; i < state.range(0); ++i) {
        GameObject& o = GameObject::Create("Man");
        o.AddComponent<Sink>();
        animators.push_back(&o.AddComponent<Animator>());
        animators.back()->SetController(controller);
    }
    int frame = 0;
    for (auto _ : state) {
        if (++frame % 30 == 0) {
            for (Animator* a : animators) a->SetTrigger("Attack");
        }
        engine.Step(1.0 / 60.0);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AnimatorsPerFrame)->Arg(1)->Arg(100)->Arg(1000);

// One frame of `count` followers on bending roads and four virtual cameras behind a brain.
void BM_FollowersAndRigPerFrame(benchmark::State& state) {
    Engine engine;
    Spline& road = GameObject::Create("Road").AddComponent<Spline>();
    road.SetPoints({{0, 0, 0}, {0, 0, 5}, {4, 0, 12}, {4, 0, 40}, {-3, 0, 1e6f}});
    for (int i = 0; i < state.range(0); ++i) {
        PathFollower& f = GameObject::Create("Carrier").AddComponent<PathFollower>();
        f.SetSpline(&road);
        f.followSpeed = 10.0f;
        f.follow = true;
    }
    GameObject::Create("Camera").AddComponent<CameraBrain>();
    GameObject& target = GameObject::Create("Girl");
    for (int i = 0; i < 4; ++i) {
        VirtualCamera& cam = GameObject::Create("Cam").AddComponent<VirtualCamera>();
        cam.SetPriority(i);
        cam.SetFollow(&target.transform());
        cam.SetLookAt(&target.transform());
    }
    for (auto _ : state) {
        target.transform().Translate({0, 0, 0.1f});
        engine.Step(1.0 / 60.0);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FollowersAndRigPerFrame)->Arg(1)->Arg(100);

// A clip laid out like the shipped walk: the hips' translation and 12 bone rotations on one set of 9
// key times; of the bones, 4 stand still, 2 turn by a hair between keys and 6 swing widely.
AnimationClip WalkLike() {
    std::vector<float> times;
    for (int k = 0; k < 9; ++k) times.push_back(k * 0.125f);
    std::vector<ClipChannel> channels;
    ClipChannel hips{0, ClipChannelPath::Translation, ClipInterpolation::Linear, times, {}};
    for (int k = 0; k < 9; ++k) hips.values.emplace_back(0.0f, 1.0f + 0.02f * (k % 2), 0.1f * k, 0.0f);
    channels.push_back(hips);
    for (int bone = 0; bone < 12; ++bone) {
        ClipChannel turn{bone + 1, ClipChannelPath::Rotation, ClipInterpolation::Linear, times, {}};
        const float swing = bone < 4 ? 0.0f : bone < 6 ? 1.0f : 25.0f;
        for (int k = 0; k < 9; ++k) {
            const Quaternion q = Quat::Euler(swing * static_cast<float>(k % 4), 10.0f * bone, 5.0f);
            turn.values.emplace_back(q.x, q.y, q.z, q.w);
        }
        channels.push_back(turn);
    }
    return AnimationClip("Walk", std::move(channels));
}

// One sampling of that clip with kept cursors, a frame later each time, looping.
void BM_ClipSample(benchmark::State& state) {
    const AnimationClip clip = WalkLike();
    std::vector<NodePose> pose(13);
    std::vector<std::uint32_t> cursors(clip.channels().size(), 0);
    float time = 0.0f;
    for (auto _ : state) {
        clip.Sample(time, pose, cursors);
        benchmark::DoNotOptimize(pose.data());
        time += 1.0f / 60.0f;
        if (time >= clip.duration()) time -= clip.duration();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ClipSample);

}  // namespace
}  // namespace pelmora

BENCHMARK_MAIN();
