// What drawing skinned characters costs a frame: on the CPU, the world matrices of bones that moved and
// the joint matrices sent to the GPU, with the heap allocations per frame (target 0).
#include "AllocationCounter.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/math/Quat.h"
#include "platform/model/ModelInstance.h"
#include "platform/model/Models.h"
#include "platform/render/Camera.h"
#include "platform/render/ModelDrawList.h"
#include "platform/render/Renderer.h"
#include "platform/sdl/SdlPlatform.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

namespace pelmora {
namespace {

// `count` girls on a grid, each moved every frame, so every bone's world matrix is found again.
void BM_SkinnedDrawJoints(benchmark::State& state) {
    Engine engine;
    const auto model = Models::Load("Models/Humanoid");
    if (!model) {
        state.SkipWithError("Models/Humanoid is missing");
        return;
    }
    std::vector<ModelInstance*> characters;
    for (int i = 0; i < state.range(0); ++i) characters.push_back(&ModelInstance::Instantiate(model));
    ModelDrawList list;
    const Renderer& renderer = engine.GetModule<Renderer>();
    list.Collect(renderer);  // the first frame sizes the lists
    const long long before = bench::AllocationCount();
    long frames = 0;
    for (auto _ : state) {
        const float z = static_cast<float>(frames % 100) * 0.1f;
        for (size_t i = 0; i < characters.size(); ++i) {
            characters[i]->transform().SetLocalPosition(
                {static_cast<float>(i % 10), 0.0f, z + static_cast<float>(i / 10)});
        }
        list.Collect(renderer);
        benchmark::DoNotOptimize(list.joints().data());
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(frames);
    state.counters["joints"] = static_cast<double>(list.joints().size());
}
BENCHMARK(BM_SkinnedDrawJoints)->Arg(1)->Arg(100)->Unit(benchmark::kMicrosecond);

// A whole frame drawn off-screen at 540 x 960 with `count` girls on screen, each posed anew every frame
// (skinned on the GPU); wall time includes the wait for the GL driver.
void BM_SkinnedDrawWindowed(benchmark::State& state) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    Engine engine;
    SdlPlatform platform;
    std::string error;
    const auto model = Models::Load("Models/Humanoid");
    if (!model || !platform.Start(engine, {540, 960, true, false}, error)) {
        state.SkipWithError(model ? error.c_str() : "Models/Humanoid is missing");
        return;
    }
    GameObject& eye = GameObject::Create("Camera");
    eye.transform().SetPosition({0, 6, -6});
    eye.transform().SetRotation(Quat::Euler(30, 0, 0));
    eye.AddComponent<Camera>();
    std::vector<ModelInstance*> characters;
    for (int i = 0; i < state.range(0); ++i) {
        characters.push_back(&ModelInstance::Instantiate(model));
        characters.back()->transform().SetPosition(
            {static_cast<float>(i % 10) - 4.5f, 0, static_cast<float>(i / 10)});
    }
    const AnimationClip& idle = *model->FindClip("Idle");
    // The first frame sends the mesh to the GPU and sizes each character's pose.
    for (ModelInstance* c : characters) c->SampleClip(idle, 0.0f);
    engine.Step(1.0 / 60.0);
    const long long before = bench::AllocationCount();
    long frames = 0;
    for (auto _ : state) {
        for (ModelInstance* c : characters) c->SampleClip(idle, static_cast<float>(frames % 120) / 60.0f);
        engine.Step(1.0 / 60.0);
        platform.window().Finish();
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(frames);
    state.counters["draw_calls"] = engine.GetModule<Renderer>().backend().stats().drawCalls;
}
BENCHMARK(BM_SkinnedDrawWindowed)->Arg(100)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace pelmora

BENCHMARK_MAIN();
