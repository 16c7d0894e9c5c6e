// Cost of the frames in which the sky and roads blend to a new girl type (the frames after a fork), and
// their heap allocations, in an engine holding only the environment look.
#include "content/EnvironmentContent.h"
#include "content/GateTemplates.h"
#include "content/RunnerContent.h"
#include "platform/core/Engine.h"
#include "powers/EnvironmentManager.h"

#include <benchmark/benchmark.h>

#include "AllocationCounter.h"

namespace {

using namespace pelmora;

void BM_EnvironmentBlendFrame(benchmark::State& state) {
    Engine engine;
    const RoadMaterials roads = GateTemplates::Register(engine);
    EnvironmentManager* environment = nullptr;
    {
        BuildScope build(engine);
        RunnerContent::BuildView(engine);
        environment = &EnvironmentContent::AddToDevScene(engine, roads);
    }
    environment->SetStartColor(GirlType::Princess);
    const int blendFrames = static_cast<int>(environment->lerpTime * 60.0f);
    long frames = 0;
    long long allocated = 0;
    int type = 0;
    for (auto _ : state) {
        // A new blend, between two types that differ, at the start of every blend's worth of frames.
        if (frames % blendFrames == 0) {
            state.PauseTiming();
            type = (type + 1) % static_cast<int>(kAllGirlTypes.size());
            environment->LerpMaterials(kAllGirlTypes[type]);
            state.ResumeTiming();
        }
        const long long before = bench::AllocationCount();
        engine.Step(1.0 / 60.0);
        allocated += bench::AllocationCount() - before;
        ++frames;
    }
    state.counters["allocs_per_frame"] = static_cast<double>(allocated) / static_cast<double>(frames);
}
BENCHMARK(BM_EnvironmentBlendFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
