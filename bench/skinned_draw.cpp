// CPU work a frame's drawing needs for skinned characters: the world matrices of bones that moved and
// the joint matrices sent to the GPU, with the heap allocations per frame (target 0).
#include "AllocationCounter.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/model/ModelInstance.h"
#include "platform/model/Models.h"
#include "platform/render/ModelDrawList.h"
#include "platform/render/Renderer.h"

#include <benchmark/benchmark.h>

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

}  // namespace
}  // namespace pelmora

BENCHMARK_MAIN();
