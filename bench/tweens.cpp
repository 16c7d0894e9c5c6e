// Cost of advancing 1,000 running tweens (moves and float values) by one frame, and heap allocations per
// frame.
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/tween/Tweens.h"

#include <benchmark/benchmark.h>

#include <vector>

#include "AllocationCounter.h"

namespace pelmora {
namespace {

constexpr int kTweens = 1000;

// Half moves of their own objects, half float values; endless yoyo loops keep every tween running.
struct Scene {
    Engine engine;
    std::vector<float> values = std::vector<float>(kTweens / 2, 0.0f);

    Scene() {
        for (int i = 0; i < kTweens / 2; ++i) {
            Transform& t = GameObject::Create("mover").transform();
            Tweens::DOMove(t, Vector3(static_cast<float>(i), 1, 5), 2.0f)->SetLoops(-1, LoopType::Yoyo);
            float* v = &values[static_cast<size_t>(i)];
            Tweens::To<float>(
                nullptr, [v] { return *v; }, [v](const float& x) { *v = x; }, 10.0f, 3.0f)
                ->SetLoops(-1, LoopType::Yoyo);
        }
        // Warm up: every tween has started and the lists have settled.
        for (int i = 0; i < 10; ++i) engine.Step(1.0 / 60.0);
    }
};

void BM_AdvanceThousandTweensOneFrame(benchmark::State& state) {
    Scene scene;
    TweenManager& manager = scene.engine.GetModule<TweenManager>();
    long long allocations = 0;
    long long frames = 0;
    for (auto _ : state) {
        const long long before = bench::AllocationCount();
        manager.OnTweenStep();
        allocations += bench::AllocationCount() - before;
        ++frames;
    }
    state.counters["tweens"] = static_cast<double>(manager.ActiveCount());
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    state.counters["ns_per_tween"] = benchmark::Counter(
        static_cast<double>(frames) * kTweens, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_AdvanceThousandTweensOneFrame)->Unit(benchmark::kMicrosecond);

// The whole engine frame with the same tweens, to see the tweens' share of a frame.
void BM_EngineFrameWithThousandTweens(benchmark::State& state) {
    Scene scene;
    for (auto _ : state) scene.engine.Step(1.0 / 60.0);
    state.counters["tweens"] = static_cast<double>(scene.engine.GetModule<TweenManager>().ActiveCount());
}
BENCHMARK(BM_EngineFrameWithThousandTweens)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace pelmora

BENCHMARK_MAIN();
