// Cost of a headless frame of 100, 1,000 and 10,000 objects with two trivial components each, and the heap
// allocations the core loop makes per steady-state frame (counted by replacing operator new).
#include "platform/core/Engine.h"

#include <benchmark/benchmark.h>

#include "AllocationCounter.h"

namespace {

using namespace pelmora;

class Spinner : public Component {
public:
    float angle = 0.0f;
    void Update() override { angle += 0.5f; }
};

class Bobber : public Component {
public:
    float phase = 0.0f;
    void FixedUpdate() override { phase += 0.02f; }
    void LateUpdate() override { phase *= 0.999f; }
};

void BM_HeadlessFrame(benchmark::State& state) {
    const int objects = static_cast<int>(state.range(0));
    Engine engine;
    for (int i = 0; i < objects; ++i) {
        GameObject& go = GameObject::Create("object");
        go.AddComponent<Spinner>();
        go.AddComponent<Bobber>();
    }
    for (int i = 0; i < 10; ++i) engine.Step(1.0 / 60.0);  // past the first frame's Start calls
    const long long before = bench::AllocationCount();
    long frames = 0;
    for (auto _ : state) {
        engine.Step(1.0 / 60.0);
        ++frames;
    }
    const double perFrame = static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(frames);
    state.counters["allocs_per_frame"] = perFrame;
    state.counters["components"] = 2.0 * objects;
    state.counters["ns_per_component"] =
        benchmark::Counter(static_cast<double>(frames) * 2.0 * objects, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_HeadlessFrame)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
