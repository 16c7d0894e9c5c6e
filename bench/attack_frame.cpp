// The attacking powers: a running frame while the warrior searches ahead with nobody in reach, one while
// she attacks a man every few steps, and one with ten songs in flight from the singer's microphone; each
// with heap allocations per frame.
#include "age/TransformationManager.h"
#include "content/GateTemplates.h"
#include "content/HeartContent.h"
#include "content/LevelContent.h"
#include "content/ManContent.h"
#include "content/PowerContent.h"
#include "content/RunnerContent.h"
#include "content/StackingContent.h"
#include "content/TransformationContent.h"
#include "content/WeaponContent.h"
#include "levels/ObjectPooler.h"
#include "platform/core/Engine.h"
#include "platform/math/Quat.h"
#include "powers/MicrophoneController.h"
#include "powers/WarriorManager.h"
#include "run/PlayerManager.h"

#include <benchmark/benchmark.h>

#include <string>

#include "AllocationCounter.h"

namespace {

using namespace pelmora;

constexpr double kFrame = 1.0 / 60.0;

struct AttackScene {
    Engine engine;
    RunnerPlayer player;

    AttackScene() {
        GateTemplates::Register(engine);
        LevelContent::RegisterTemplates(engine);
        HeartContent::RegisterTemplates(engine);
        WeaponContent::RegisterTemplates(engine);
        ManContent::RegisterTemplates(engine);
        TransformationContent::Register(engine);
        BuildScope build(engine);
        LevelContent::AddToFirstScene(engine);
        ObjectPooler& pooler = *engine.FindObjectsOfType<ObjectPooler>().front();
        HeartContent::AddPools(pooler);
        WeaponContent::AddPools(pooler);
        RunnerContent::BuildView(engine);
        player = RunnerContent::BuildPlayer(engine);
        PowerContent::AddTo(*player.movee, *player.playerManager);
        HeartContent::ConfigureKissing(*player.movee, *player.playerManager);
        WeaponContent::ConfigureAttacks(*player.movee, *player.playerManager);
        StackingContent::AddToPlayer(player);
    }
    /// The girl as `type` at transformation step `step`, running.
    void Become(GirlType type, int step) {
        PlayerManager& hub = *player.playerManager;
        hub.OnLevelStart(1);
        hub.ChangeGirlType(type);
        hub.transformationManager->currentTransformationIndex = step;
        hub.transformationManager->ActivateNewMesh();
    }
    void PlaceMan(int id, float z) {
        GameObject* man = engine.templates().Instantiate(std::string(ManContent::kTemplate), {0, 0, z},
                                                         Quat::Euler(0, 180, 0));
        man->SetName(std::to_string(id));
    }
};

void ReportAllocations(benchmark::State& state, long long before) {
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(state.iterations());
}

// The search ahead every frame with no man in reach: the cost of the power alone.
void BM_WarriorSearchFrame(benchmark::State& state) {
    AttackScene scene;
    scene.Become(GirlType::Warrior, 10);
    for (int i = 0; i < 120; ++i) scene.engine.Step(kFrame);
    const long long before = bench::AllocationCount();
    for (auto _ : state) scene.engine.Step(kFrame);
    ReportAllocations(state, before);
}
BENCHMARK(BM_WarriorSearchFrame)->Iterations(3000)->Unit(benchmark::kMicrosecond);

// A man every 4.5 units on her line: heavy-gun shots, deaths and their dollars' flights.
void BM_WarriorAttackingFrame(benchmark::State& state) {
    AttackScene scene;
    for (int i = 0; i < 120; ++i) scene.PlaceMan(i, 12.0f + 4.5f * static_cast<float>(i));
    scene.Become(GirlType::Warrior, 10);
    for (int i = 0; i < 60; ++i) scene.engine.Step(kFrame);
    const long long before = bench::AllocationCount();
    for (auto _ : state) scene.engine.Step(kFrame);
    ReportAllocations(state, before);
    state.counters["men_attacked"] =
        static_cast<double>(scene.player.playerManager->warriorManager->shotObjectGUIDs.size());
}
BENCHMARK(BM_WarriorAttackingFrame)->Iterations(3000)->Unit(benchmark::kMicrosecond);

// Ten songs in flight at any time: one more leaves whenever one lands, each 0.6 s to a man far ahead.
void BM_TenProjectilesInFlightFrame(benchmark::State& state) {
    AttackScene scene;
    scene.Become(GirlType::Singer, 0);
    GameObject& target = scene.engine.CreateGameObject("Target");
    target.transform().SetPosition({0, 1.8f, 400});
    auto* microphone = scene.player.movee->GetComponentInChildren<MicrophoneController>();
    const auto keepTen = [&] {
        while (microphone->projectiles.size() < 10) microphone->RangedActionStart(target);
    };
    for (int i = 0; i < 120; ++i) {
        keepTen();
        scene.engine.Step(kFrame);
    }
    const long long before = bench::AllocationCount();
    for (auto _ : state) {
        keepTen();
        scene.engine.Step(kFrame);
    }
    ReportAllocations(state, before);
}
BENCHMARK(BM_TenProjectilesInFlightFrame)->Iterations(3000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
