// The men on the road: a running frame with 100 men standing on the road and 20 following in the
// columns while the Princess power looks ahead every frame, with heap allocations per frame; and the
// target search alone among growing numbers of colliders.
#include "content/GateTemplates.h"
#include "content/HeartContent.h"
#include "content/LevelContent.h"
#include "content/ManContent.h"
#include "content/PowerContent.h"
#include "content/RunnerContent.h"
#include "content/StackingContent.h"
#include "levels/ObjectPooler.h"
#include "platform/core/Engine.h"
#include "platform/math/Quat.h"
#include "platform/physics/CapsuleCollider.h"
#include "powers/KissingManager.h"
#include "powers/MenStackingManager.h"
#include "powers/TargetSearch.h"
#include "run/PlayerManager.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "AllocationCounter.h"

namespace {

using namespace pelmora;

constexpr float kLapLength = 110.0f;
constexpr int kMenOnTheRoad = 100;
constexpr int kMenFollowing = 20;

// Named with the running counter as the level builder does, so the power can tell them apart.
void PlaceMan(Engine& engine, int id, float x, float z) {
    GameObject* man =
        engine.templates().Instantiate(std::string(ManContent::kTemplate), {x, 0, z}, Quat::Euler(0, 180, 0));
    man->SetName(std::to_string(id));
}

// Those she is to win stand on her line; the others in two files beside it, out of her reach.
void PlaceMen(Engine& engine) {
    int id = 0;
    for (int i = 0; i < kMenFollowing; ++i) PlaceMan(engine, id++, 0.0f, 8.0f + 4.5f * i);
    for (int i = 0; i < kMenOnTheRoad; ++i)
        PlaceMan(engine, id++, i % 2 ? -1.9f : 1.9f, 5.0f + 2.0f * static_cast<float>(i / 2));
}

struct MenScene {
    Engine engine;
    RunnerPlayer player;
    MenStackingManager* columns = nullptr;

    explicit MenScene(bool placeMen = true) {
        GateTemplates::Register(engine);
        LevelContent::RegisterTemplates(engine);
        HeartContent::RegisterTemplates(engine);
        ManContent::RegisterTemplates(engine);
        BuildScope build(engine);
        LevelContent::AddToFirstScene(engine);
        HeartContent::AddPools(*engine.FindObjectsOfType<ObjectPooler>().front());
        RunnerContent::BuildView(engine);
        player = RunnerContent::BuildPlayer(engine);
        PowerContent::AddTo(*player.movee, *player.playerManager);
        HeartContent::ConfigureKissing(*player.movee, *player.playerManager);
        StackingContent::AddToPlayer(player);
        if (placeMen) PlaceMen(engine);
    }
    void Frame() {
        engine.Step(1.0 / 60.0);
        Transform& root = player.root->transform();
        if (root.position().z > kLapLength) root.SetPosition({0, 0, 0});
    }
};

void BM_MenOnTheRoadFrame(benchmark::State& state) {
    MenScene scene;
    scene.player.playerManager->OnLevelStart(1);
    scene.player.playerManager->kissingManager->SetEnabled(true);
    // Two laps: the men on her line are kissed, join the columns and their dollars have landed.
    for (int i = 0; i < 60 * 30; ++i) scene.Frame();
    const long long before = bench::AllocationCount();
    for (auto _ : state) scene.Frame();
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(state.iterations());
    const auto* columns = scene.player.movee->GetComponentInParent<MenStackingManager>();
    state.counters["following"] = columns ? columns->FollowingCount() : 0;
}
BENCHMARK(BM_MenOnTheRoadFrame)->Unit(benchmark::kMicrosecond);

// Frames while she wins a man every half second: a kiss, a heart's flight, his dollars' flight and his
// place in the columns, for a fixed 50 seconds of running along a file of men on her line.
void BM_KissingFrame(benchmark::State& state) {
    MenScene scene(false);
    for (int i = 0; i < 120; ++i) PlaceMan(scene.engine, i, 0.0f, 12.0f + 4.5f * static_cast<float>(i));
    scene.player.playerManager->OnLevelStart(1);
    scene.player.playerManager->kissingManager->SetEnabled(true);
    for (int i = 0; i < 60; ++i) scene.engine.Step(1.0 / 60.0);  // the first heart is on its way
    const long long before = bench::AllocationCount();
    for (auto _ : state) scene.engine.Step(1.0 / 60.0);
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(state.iterations());
    const auto* columns = scene.player.movee->GetComponentInParent<MenStackingManager>();
    state.counters["won"] = columns ? columns->FollowingCount() : 0;
}
BENCHMARK(BM_KissingFrame)->Iterations(3000)->Unit(benchmark::kMicrosecond);

// range(0) men colliders scattered along a road as long as their number needs at a level's density;
// each query looks 14 ahead from a point on that road, as the kissing power does every frame. Every man
// bears the one id the power has already hit, so a found man ends the search there (the path of a man
// hit before) and no collider is switched off between queries.
void BM_TargetSearch(benchmark::State& state) {
    Engine engine;
    const int count = static_cast<int>(state.range(0));
    const float length = 2.0f * static_cast<float>(count);
    std::mt19937 rng(1);
    std::uniform_real_distribution<float> across(-2.5f, 2.5f), along(0.0f, length);
    {
        BuildScope build(engine);
        for (int i = 0; i < count; ++i) {
            GameObject& man = engine.CreateGameObject("7");
            man.transform().SetPosition({across(rng), 0, along(rng)});
            man.AddComponent<CapsuleCollider>().SetHeight(1.7f);
        }
    }
    GameObject& movee = engine.CreateGameObject("HorizontalMovee");
    std::vector<Vector3> starts(1024);
    for (Vector3& start : starts) start = {across(rng), 0, along(rng)};
    std::vector<std::int32_t> shot{7};
    size_t i = 0;
    for (auto _ : state) {
        movee.transform().SetPosition(starts[i++ & 1023]);
        benchmark::DoNotOptimize(TargetSearch::CheckRaycast(movee.transform(), {0, 1, 0}, ~0, 14.0f, shot));
    }
    const long long before = bench::AllocationCount();
    for (int k = 0; k < 1000; ++k) TargetSearch::CheckRaycast(movee.transform(), {0, 1, 0}, ~0, 14.0f, shot);
    state.counters["allocs_per_query"] = static_cast<double>(bench::AllocationCount() - before) / 1000.0;
}
BENCHMARK(BM_TargetSearch)->Arg(250)->Arg(500)->Arg(1000)->Arg(2000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
