// Heap allocations made by two frequent game events: a man's dollars flying to the money counter and a
// flash of the year text (made on every frame of the game-end drain). Each iteration starts one event and
// steps the engine until its tweens are done, so the figures cover the whole life of the event.
#include "age/YearManager.h"
#include "flow/Utility.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/TextMesh.h"

#include <benchmark/benchmark.h>

#include <vector>

#include "AllocationCounter.h"

namespace pelmora {
namespace {

constexpr int kDollars = 5;       // money stacks of one man
constexpr int kEventFrames = 90;  // 1.5 s at 60 fps: longer than a flight or a flash

void StepFrames(Engine& engine) {
    for (int i = 0; i < kEventFrames; ++i) engine.Step(1.0 / 60.0);
}

void BM_DollarFlight(benchmark::State& state) {
    Engine engine;
    std::vector<Transform*> dollars;
    for (int i = 0; i < kDollars; ++i) dollars.push_back(&GameObject::Create("dollar").transform());
    bench::MeasureFrames(state, [&] {
        Utility::MoveDollarsTowardsUI(
            dollars, "DollarUI", 0.0f, [] {}, 1);
        StepFrames(engine);
    });
    state.counters["dollars"] = kDollars;
}
BENCHMARK(BM_DollarFlight)->Unit(benchmark::kMicrosecond);

void BM_YearFlash(benchmark::State& state) {
    Engine engine;
    GameObject& girl = GameObject::Create("girl");
    YearManager& year = girl.AddComponent<YearManager>();
    year.yearText = Ref<TextMesh>(GameObject::Create("year").AddComponent<TextMesh>());
    year.SetStartYear(1'000'000);
    engine.Step(1.0 / 60.0);
    bench::MeasureFrames(state, [&] {
        year.DecrementYear(1);
        StepFrames(engine);
    });
}
BENCHMARK(BM_YearFlash)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace pelmora

BENCHMARK_MAIN();
