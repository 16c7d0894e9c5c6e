// The game-end road: the cost of building a road of 20 zones with its obstacles, and of a frame on it
// (the drain, the road check under the girl, the year check and the door), with the heap allocations
// per steady-state frame (counted by replacing operator new).
#include "age/YearManager.h"
#include "content/ContentLayers.h"
#include "content/GameEndContent.h"
#include "content/GateTemplates.h"
#include "flow/Tag.h"
#include "gameend/GameEndManager.h"
#include "gameend/GameEndVerticalMover.h"
#include "platform/animation/Animator.h"
#include "platform/animation/AnimatorControllerLoader.h"
#include "platform/core/Engine.h"
#include "platform/math/Quat.h"
#include "run/PlayerManager.h"

#include <benchmark/benchmark.h>

#include "AllocationCounter.h"

namespace {

using namespace pelmora;

constexpr int kZones = 20;
constexpr double kFrame = 1.0 / 60.0;

GameEndManager& BuildRoad(Engine& engine, int expected) {
    GameObject* copy =
        engine.templates().Instantiate(GameEndContent::kGameEndRoad, Vector3(0.0f), Quat::Identity());
    auto& road = *copy->GetComponent<GameEndManager>();
    road.gameEndMultiplierCount = kZones;
    road.expectedOutcome = expected;
    road.Setup();
    return road;
}

void BM_BuildGameEndRoad(benchmark::State& state) {
    Engine engine;
    GateTemplates::Register(engine);
    GameEndContent::Register(engine);
    long long allocated = 0;
    for (auto _ : state) {
        const long long before = bench::AllocationCount();
        GameEndManager& road = BuildRoad(engine, 100);
        allocated += bench::AllocationCount() - before;
        state.PauseTiming();
        engine.Destroy(road.gameObject());
        engine.Step(kFrame);
        state.ResumeTiming();
    }
    state.counters["allocs_per_build"] =
        static_cast<double>(allocated) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_BuildGameEndRoad)->Unit(benchmark::kMicrosecond);

// The girl's hub and year (without the year label, whose flash belongs to the year model) on a road of
// 20 zones that takes no years off; she climbs from zone 1 to 15 and starts again, so the end never
// comes, and the door is posed every frame.
void BM_GameEndRoadFrame(benchmark::State& state) {
    Engine engine;
    GateTemplates::Register(engine);
    GameEndContent::Register(engine);
    GameObject* root = nullptr;
    GameEndManager* road = nullptr;
    {
        BuildScope build(engine);
        root = &engine.CreateGameObject("Player");
        GameObject& movee = GameObject::Create("HorizontalMovee", &root->transform());
        movee.SetTag(Tag::PLAYER);
        auto& hub = root->AddComponent<PlayerManager>();
        hub.yearManager = Ref<YearManager>(movee.AddComponent<YearManager>());
        hub.horizontalMovee = Ref<GameObject>(movee);
        hub.gateLayermask = ContentLayers::Mask(ContentLayers::Gate);
        hub.gameEndLayer = ContentLayers::Mask(ContentLayers::GameEnd);
        hub.startYear = 2000000000;
        root->AddComponent<GameEndVerticalMover>().gameEndRoadMask = ContentLayers::Mask(ContentLayers::Road);
        road = &BuildRoad(engine, 0);
        GameObject& door = engine.CreateGameObject("Door");
        auto& animator = door.AddComponent<Animator>();
        animator.SetController(AnimatorControllerLoader::Load("Animations/Door"));
        road->doorAnimator = Ref<Animator>(animator);
    }
    Transform& t = root->transform();
    const float zone = GameEndLook{}.zoneLength;
    const auto frame = [&] {
        t.SetPosition(t.position() + Vector3(0, 0, 7.0f * static_cast<float>(kFrame)));
        if (t.position().z > zone * 14.5f) t.SetPosition({0, 0, 0.5f});
        engine.Step(kFrame);
    };
    // Two climbs: the obstacles she met are gone and the zone lights have finished.
    for (int i = 0; i < 60 * 8; ++i) frame();
    const long long before = bench::AllocationCount();
    long frames = 0;
    for (auto _ : state) {
        frame();
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(frames);
    state.counters["started"] = road->gameEndStarted ? 1.0 : 0.0;
}
BENCHMARK(BM_GameEndRoadFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
