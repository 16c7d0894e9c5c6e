// One frame of the virtual camera rig following a running, weaving girl, with heap allocations per frame.
#include "platform/camera/CameraBrain.h"
#include "platform/camera/CameraExtension.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

#include "AllocationCounter.h"
#include "Weaver.h"

#include <benchmark/benchmark.h>

#include <string>

namespace pelmora {
namespace {

/// Holds the camera at a fixed world x after the body stage, as the run's follow camera is held.
struct HoldX : CameraExtension {
    void PostPipelineStageCallback(VirtualCamera&, CameraStage stage, CameraState& state, float) override {
        if (stage == CameraStage::Body) state.position.x = 0.0f;
    }
};

// range(0) follow cameras behind the girl, each looking at her with damping and one extension, and a
// brain showing the highest; range(1) 1 turns their offsets with her heading instead of world axes.
void BM_CameraRigFrame(benchmark::State& state) {
    Engine engine;
    GameObject& girl = GameObject::Create("HorizontalMovee");
    girl.AddComponent<bench::Weaver>();
    GameObject::Create("Main Camera").AddComponent<CameraBrain>();
    for (int i = 0; i < state.range(0); ++i) {
        GameObject& object = GameObject::Create("Follow" + std::to_string(i));
        auto& camera = object.AddComponent<VirtualCamera>();
        camera.SetPriority(10 + i);
        camera.followOffset = Vector3(0.0f, 5.0f + 0.1f * static_cast<float>(i), -9.0f);
        camera.damping = Vector3(0.5f, 0.3f, 0.2f);
        camera.binding = state.range(1) ? FollowBinding::LockToTargetWithWorldUp : FollowBinding::WorldSpace;
        camera.SetFollow(&girl.transform());
        camera.SetLookAt(&girl.transform());
        object.AddComponent<HoldX>();
    }
    for (int i = 0; i < 60; ++i) engine.Step(1.0 / 60.0);
    bench::MeasureFrames(state, [&] { engine.Step(1.0 / 60.0); });
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CameraRigFrame)
    ->ArgNames({"cameras", "headingBound"})
    ->Args({4, 0})
    ->Args({32, 0})
    ->Args({4, 1})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace pelmora

BENCHMARK_MAIN();
