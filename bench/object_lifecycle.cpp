// How the cost of creating and of removing objects grows with their number: each run should cost the
// same per object at 1,000 as at 16,000. Removal goes in a shuffled order, as a game destroys them.
#include "platform/core/Engine.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <vector>

namespace pelmora {
namespace {

class Ticker : public Component {
  public:
    int ticks = 0;
    void Update() override { ++ticks; }
};

/// range(0) objects; range(1) 1 gives each a component, 0 leaves them plain. Returned in a shuffled order.
std::vector<GameObject*> CreateObjects(const benchmark::State& state, std::mt19937& random) {
    std::vector<GameObject*> created;
    created.reserve(static_cast<size_t>(state.range(0)));
    for (int64_t i = 0; i < state.range(0); ++i) {
        GameObject& object = GameObject::Create("object");
        if (state.range(1) != 0) object.AddComponent<Ticker>();
        created.push_back(&object);
    }
    std::shuffle(created.begin(), created.end(), random);
    return created;
}

void DestroyAll(Engine& engine, const std::vector<GameObject*>& objects) {
    for (GameObject* object : objects) engine.Destroy(*object);
    engine.Step(1.0 / 60.0);  // the removals happen at the end of the frame
}

void SetPerObject(benchmark::State& state) {
    state.counters["ns_per_object"] =
        benchmark::Counter(static_cast<double>(state.iterations() * state.range(0)),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_CreateObjects(benchmark::State& state) {
    Engine engine;
    std::mt19937 random(3);
    for (auto _ : state) {
        std::vector<GameObject*> objects = CreateObjects(state, random);
        state.PauseTiming();
        DestroyAll(engine, objects);
        state.ResumeTiming();
    }
    SetPerObject(state);
}

void BM_DestroyObjects(benchmark::State& state) {
    Engine engine;
    std::mt19937 random(3);
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<GameObject*> objects = CreateObjects(state, random);
        state.ResumeTiming();
        DestroyAll(engine, objects);
    }
    SetPerObject(state);
}

BENCHMARK(BM_CreateObjects)
    ->ArgsProduct({{1000, 4000, 16000}, {0, 1}})
    ->ArgNames({"objects", "component"})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DestroyObjects)
    ->ArgsProduct({{1000, 4000, 16000}, {0, 1}})
    ->ArgNames({"objects", "component"})
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pelmora

BENCHMARK_MAIN();
