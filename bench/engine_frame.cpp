// Cost of a headless frame of 100, 1,000 and 10,000 objects with two trivial components each, and the heap
// allocations the core loop makes per steady-state frame (counted by replacing operator new); and a frame
// of ten such objects among 1,000 and 10,000 whose components only answer events, as most of a level's do,
// or among 1,000 and 10,000 whose per-frame components are disabled;
// and GetComponent of the last of eight components on an object.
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
    const double perFrame =
        static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(frames);
    state.counters["allocs_per_frame"] = perFrame;
    state.counters["components"] = 2.0 * objects;
    state.counters["ns_per_component"] =
        benchmark::Counter(static_cast<double>(frames) * 2.0 * objects,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_HeadlessFrame)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Reacts to being switched on and to contacts, never to the frame.
class Listener : public Component {
  public:
    int enables = 0;
    void OnEnable() override { ++enables; }
    void OnTriggerEnter(Collider& /*other*/) override { ++enables; }
};

void BM_FrameAmongEventOnlyComponents(benchmark::State& state) {
    const int listeners = static_cast<int>(state.range(0));
    Engine engine;
    for (int i = 0; i < listeners; ++i) GameObject::Create("listener").AddComponent<Listener>();
    for (int i = 0; i < 10; ++i) {
        GameObject& go = GameObject::Create("mover");
        go.AddComponent<Spinner>();
        go.AddComponent<Bobber>();
    }
    for (int i = 0; i < 10; ++i) engine.Step(1.0 / 60.0);
    for (auto _ : state) engine.Step(1.0 / 60.0);
    state.counters["components"] = listeners + 20.0;
}
BENCHMARK(BM_FrameAmongEventOnlyComponents)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Ten running objects (20 components) among range(0) per-frame components that are switched off, as a
// level's waiting gates and men are: idle entries must cost next to nothing.
void BM_FrameAmongDisabledComponents(benchmark::State& state) {
    Engine engine;
    for (int i = 0; i < state.range(0) / 2; ++i) {
        GameObject& go = GameObject::Create("idle");
        go.AddComponent<Spinner>().SetEnabled(false);
        go.AddComponent<Bobber>().SetEnabled(false);
    }
    for (int i = 0; i < 10; ++i) {
        GameObject& go = GameObject::Create("mover");
        go.AddComponent<Spinner>();
        go.AddComponent<Bobber>();
    }
    for (int i = 0; i < 10; ++i) engine.Step(1.0 / 60.0);
    const long long before = bench::AllocationCount();
    long frames = 0;
    for (auto _ : state) {
        engine.Step(1.0 / 60.0);
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(frames);
    state.counters["disabled"] = static_cast<double>(state.range(0));
}
BENCHMARK(BM_FrameAmongDisabledComponents)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_GetComponentOfEight(benchmark::State& state) {
    Engine engine;
    GameObject& go = GameObject::Create("crowded");
    for (int i = 0; i < 7; ++i) go.AddComponent<Listener>();
    go.AddComponent<Spinner>();
    for (auto _ : state) benchmark::DoNotOptimize(go.GetComponent<Spinner>());
}
BENCHMARK(BM_GetComponentOfEight);

}  // namespace

BENCHMARK_MAIN();
