// Cost of the trigger messages of a physics step: one body runs along a road of trigger boxes, touching a
// few at a time, and the heap allocations such a steady-state step makes.
#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"

#include <benchmark/benchmark.h>

#include "AllocationCounter.h"

namespace pelmora {
namespace {

constexpr double kStep = 0.02;  // one physics step per frame

class Counter : public Component {
  public:
    long messages = 0;

  protected:
    void OnTriggerEnter(Collider&) override { ++messages; }
    void OnTriggerStay(Collider&) override { ++messages; }
    void OnTriggerExit(Collider&) override { ++messages; }
};

/// range(0) trigger boxes, one per unit of road; the body sways across three of them at a time.
void BM_TriggerStep(benchmark::State& state) {
    const int boxes = static_cast<int>(state.range(0));
    Engine engine;
    for (int i = 0; i < boxes; ++i) {
        GameObject& gate = GameObject::Create("gate");
        gate.transform().SetPosition(Vector3(0.0f, 0.0f, static_cast<float>(i)));
        gate.AddComponent<BoxCollider>().SetIsTrigger(true);
    }
    GameObject& runner = GameObject::Create("runner");
    runner.AddComponent<SphereCollider>().SetRadius(1.0f);
    runner.AddComponent<Rigidbody>().SetIsKinematic(true);
    Counter& counter = runner.AddComponent<Counter>();
    const auto place = [&runner, boxes](long step) {
        const float z = static_cast<float>(step % 200) * 0.05f + static_cast<float>(boxes / 2);
        runner.transform().SetPosition(Vector3(0.0f, 0.0f, z));
    };
    long step = 0;
    for (; step < 400; ++step) {  // every pair of the path met once, every list at its size
        place(step);
        engine.Step(kStep);
    }
    const long long before = bench::AllocationCount();
    const long first = step;
    for (auto _ : state) {
        place(step++);
        engine.Step(kStep);
    }
    const double steps = static_cast<double>(step - first);
    state.counters["allocs_per_step"] = static_cast<double>(bench::AllocationCount() - before) / steps;
    state.counters["messages_per_step"] = static_cast<double>(counter.messages) / static_cast<double>(step);
}
BENCHMARK(BM_TriggerStep)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace pelmora

BENCHMARK_MAIN();
