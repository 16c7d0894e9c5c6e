// One frame of the columns of men following a running, weaving girl, with heap allocations per frame.
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/math/Vec3.h"
#include "powers/MenStackingManager.h"

#include "AllocationCounter.h"
#include "Weaver.h"

#include <benchmark/benchmark.h>

#include <string>

namespace pelmora {
namespace {

// range(0) men join the columns, then the frame is measured in steady state. range(1) 1 puts the men
// under a level root, as the game's level builder does, so each placement goes through the root's space.
void BM_MenColumnsFrame(benchmark::State& state) {
    Engine engine;
    GameObject& girl = GameObject::Create("HorizontalMovee");
    girl.AddComponent<bench::Weaver>();
    GameObject& left = GameObject::Create("StackLeftFollow", &girl.transform());
    GameObject& right = GameObject::Create("StackRightFollow", &girl.transform());
    left.transform().SetLocalPosition({-0.7f, 0.0f, -1.6f});
    right.transform().SetLocalPosition({0.7f, 0.0f, -1.6f});
    auto& columns = girl.AddComponent<MenStackingManager>();
    columns.stackLeftFollow = Ref<GameObject>(left);
    columns.stackRightFollow = Ref<GameObject>(right);
    columns.offset = Vector3(0.0f, 0.0f, -1.1f);
    Transform* level = state.range(1) ? &GameObject::Create("Level").transform() : nullptr;
    if (level) level->SetPosition(Vector3(0.0f, 0.0f, 5.0f));
    for (int i = 0; i < state.range(0); ++i) {
        GameObject& man = GameObject::Create(std::to_string(i), level);
        man.transform().SetPosition(Vector3(0.0f, 0.0f, 3.0f * static_cast<float>(i)));
        columns.AddStackee(man.transform());
    }
    for (int i = 0; i < 60; ++i) engine.Step(1.0 / 60.0);
    bench::MeasureFrames(state, [&] { engine.Step(1.0 / 60.0); });
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_MenColumnsFrame)
    ->ArgNames({"men", "underLevel"})
    ->Args({0, 0})
    ->Args({20, 0})
    ->Args({100, 0})
    ->Args({20, 1})
    ->Args({100, 1})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace pelmora

BENCHMARK_MAIN();
