// Cost per frame of many animators, path followers and a camera rig stepping through the engine loop.
#include "platform/core/Engine.h"
#include "platform/animation/AnimationEventReceiver.h"
#include "platform/animation/Animator.h"
#include "platform/camera/CameraBrain.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/curves/PathFollower.h"
#include "platform/curves/Spline.h"

#include <benchmark/benchmark.h>

namespace pelmora {
namespace {

// Times whole engine steps of 1/60 s over two scenes, one of animators and one of path followers
// with a camera rig. Each benchmark builds its scene before the timed loop, so setup stays out of
// the result. The animators run the state machine built here, whose "Hit" events have an empty
// handler registered on the same object, so handling them adds next to no work of its own.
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
        // Every animator gets the same controller, while triggers are set on each animator
        // separately.
        animators.back()->SetController(controller);
    }
    int frame = 0;
    for (auto _ : state) {
        // The counter rises before the test, so the first attack comes on frame 30, not on the
        // first frame; the trigger calls are timed too.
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
    // The far last point keeps followers from running out of road: at speed 10 a frame covers
    // about 0.17 units, so the end is millions of frames away.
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
        // Moving the target every frame gives the cameras a new position to follow and look at.
        target.transform().Translate({0, 0, 0.1f});
        engine.Step(1.0 / 60.0);
    }
    // Only followers count as items, so the rig's cost is spread over them: over one with Arg(1),
    // over a hundred with Arg(100).
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FollowersAndRigPerFrame)->Arg(1)->Arg(100);

}  // namespace
}  // namespace pelmora

BENCHMARK_MAIN();
