// The cost of an outfit switch at a fork and of a step change at a gate, each with the frame it runs in,
// against a plain frame of the same scene; allocations per operation are counted.
#include "platform/model/GltfLoader.h"

// The tests' outfit scene: the benchmark measures the girl the tests check.
#include "../tests/age/OutfitTestScene.h"
#include "AllocationCounter.h"

#include <benchmark/benchmark.h>

namespace pelmora {
namespace {

using test::OutfitTestScene;

void Report(benchmark::State& state, long long allocations) {
    state.counters["allocs/op"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
}

void BM_PlainFrame(benchmark::State& state) {
    OutfitTestScene scene;
    scene.manager->Setup();
    scene.Step(120);
    const long long before = bench::AllocationCount();
    for (auto _ : state) scene.Step();
    Report(state, bench::AllocationCount() - before);
}
BENCHMARK(BM_PlainFrame);

// A fork that alternates between two types: the background load is delivered in the frame stepped.
void BM_OutfitSwitch(benchmark::State& state) {
    OutfitTestScene scene;
    scene.manager->Setup();
    bool witch = false;
    scene.Step(120);
    const long long before = bench::AllocationCount();
    for (auto _ : state) {
        witch = !witch;
        scene.manager->OnGirlTypeChange(witch ? GirlType::Witch : GirlType::Bride);
        scene.Step();
    }
    Report(state, bench::AllocationCount() - before);
}
BENCHMARK(BM_OutfitSwitch);

// A gate that moves the year across a threshold and back: puff from the pool, one step child swapped.
void BM_StepChange(benchmark::State& state) {
    OutfitTestScene scene;
    scene.manager->Setup();
    bool older = false;
    // Warm the puff pool up to its steady size: each puff goes back after its second.
    for (int i = 0; i < 240; ++i) {
        older = !older;
        scene.year->SetYear(older ? 30 : 20);
        scene.manager->OnYearChange();
        scene.Step();
    }
    const long long before = bench::AllocationCount();
    for (auto _ : state) {
        older = !older;
        scene.year->SetYear(older ? 30 : 20);
        benchmark::DoNotOptimize(scene.manager->OnYearChange());
        scene.Step();
    }
    Report(state, bench::AllocationCount() - before);
}
BENCHMARK(BM_StepChange);

// What the first use of a girl type in a process adds to her fork: reading and checking the shipped outfit
// file (later uses share the cached model).
void BM_OutfitFileLoad(benchmark::State& state) {
    const std::filesystem::path file =
        std::filesystem::path(PELMORA_SOURCE_DATA_DIR) / "Models/Outfits/Witch.glb";
    if (!std::filesystem::exists(file)) {
        state.SkipWithError("data/Models/Outfits/Witch.glb is not there; run tools/pelmora-models first");
        return;
    }
    const long long before = bench::AllocationCount();
    for (auto _ : state) benchmark::DoNotOptimize(GltfLoader::LoadFile(file));
    Report(state, bench::AllocationCount() - before);
}
BENCHMARK(BM_OutfitFileLoad)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pelmora

BENCHMARK_MAIN();
