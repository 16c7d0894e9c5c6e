// Cost of a headless running frame of a full level (roads and gates placed on both roads, the girl
// running and steering, the environment look shimmering the road), and the heap allocations per
// steady-state frame (counted by replacing operator new).
#include "content/EnvironmentContent.h"
#include "content/GateTemplates.h"
#include "content/RunnerContent.h"
#include "platform/core/Engine.h"
#include "platform/math/Quat.h"
#include "powers/EnvironmentManager.h"
#include "run/DualGateWrapper.h"
#include "run/MathGateController.h"
#include "run/MovingGateController.h"
#include "run/PlayerManager.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "AllocationCounter.h"

namespace {

using namespace pelmora;

constexpr float kLevelLength = 110.0f;

/// A finger held down and swept left and right across the screen, two sweeps a second.
class SweepingFinger : public InputBackend {
  public:
    void Poll(double unscaledTime, InputFrame& frame) override {
        frame.pointerDown = true;
        frame.pointerPosition =
            Vector2(270.0f + 200.0f * static_cast<float>(std::sin(unscaledTime * 6.0)), 480.0f);
    }
};

void Place(Engine& engine, Transform& road, std::string_view name, float x, float z, Operation op,
           int amount) {
    GameObject* copy =
        engine.templates().Instantiate(name, road.TransformPoint({x, 0, z}), Quat::Identity(), &road);
    if (auto* pair = copy->GetComponent<DualGateWrapper>()) {
        pair->leftGateData = std::make_shared<MathGateData>(op, OperationValuation::Years, amount);
        pair->rightGateData =
            std::make_shared<MathGateData>(Operation::Deduction, OperationValuation::Months, 2);
        pair->Setup();
    } else if (auto* gate = copy->GetComponent<MathGateController>()) {
        gate->mathGateData = std::make_shared<MathGateData>(op, OperationValuation::Secret, amount);
        gate->UpdateVisually();
    }
    if (auto* moving = copy->GetComponent<MovingGateController>()) moving->StartMovement();
}

// The shape of a built-in level: 11 road pieces and 18 gates (pairs, singles, swaying) per road.
void PlaceLevel(Engine& engine, Transform& road) {
    for (int i = 0; i < 11; ++i)
        Place(engine, road, GateTemplates::kRoad, 0, 5.0f + 10.0f * i, Operation::Addition, 0);
    for (int i = 0; i < 18; ++i) {
        const float z = 12.0f + 5.5f * i;
        switch (i % 3) {
            case 0:
                Place(engine, road, GateTemplates::kDualMathGate, 0, z, Operation::Addition, 10);
                break;
            case 1:
                Place(engine, road, GateTemplates::kMathGate, i % 2 ? -1.3f : 1.3f, z,
                      Operation::Multiplication, 2);
                break;
            default:
                Place(engine, road, GateTemplates::kMovingMathGate, 0, z, Operation::Division, 2);
                break;
        }
    }
}

void BM_RunningFrame(benchmark::State& state) {
    Engine engine;
    engine.input().SetBackend(std::make_unique<SweepingFinger>());
    const RoadMaterials roads = GateTemplates::Register(engine);
    RunnerPlayer player;
    EnvironmentManager* environment = nullptr;
    {
        BuildScope build(engine);
        RunnerContent::BuildView(engine);
        environment = &EnvironmentContent::AddToDevScene(engine, roads);
        player = RunnerContent::BuildPlayer(engine);
        PlaceLevel(engine, engine.CreateGameObject("LeftRoad").transform());
        GameObject& right = engine.CreateGameObject("RightRoad");
        right.transform().SetPosition({12.0f, 0, 0});
        PlaceLevel(engine, right.transform());
    }
    player.playerManager->OnLevelStart(1);
    // A fork's blend runs out during the warm-up; the steady state keeps only the road's shimmer and sway.
    environment->SetStartColor(GirlType::Warrior);
    environment->LerpMaterials(GirlType::Singer);
    Transform& root = player.root->transform();
    const auto frame = [&] {
        engine.Step(1.0 / 60.0);
        // Past the road's end the girl starts the road again, so the run never runs out.
        if (root.position().z > kLevelLength) root.SetPosition({0, 0, 0});
    };
    // Ten laps: every gate her sweeping path crosses has been taken and its tweens have ended.
    for (int i = 0; i < 60 * 120; ++i) frame();
    bench::MeasureFrames(state, frame);
    state.counters["objects"] = static_cast<double>(engine.objects().size());
}
BENCHMARK(BM_RunningFrame)->Unit(benchmark::kMicrosecond);

// The first lap, where the girl meets a gate every few frames: each meeting starts a count-up and a flash.
void BM_RunningFrameMeetingGates(benchmark::State& state) {
    long frames = 0;
    long long allocated = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto engine = std::make_unique<Engine>();
        engine->input().SetBackend(std::make_unique<SweepingFinger>());
        GateTemplates::Register(*engine);
        RunnerPlayer player;
        {
            BuildScope build(*engine);
            player = RunnerContent::BuildPlayer(*engine);
            PlaceLevel(*engine, engine->CreateGameObject("LeftRoad").transform());
        }
        player.playerManager->OnLevelStart(1);
        engine->Step(1.0 / 60.0);
        const long long before = bench::AllocationCount();
        state.ResumeTiming();
        for (int i = 0; i < 600; ++i) engine->Step(1.0 / 60.0);
        state.PauseTiming();
        allocated += bench::AllocationCount() - before;
        frames += 600;
        engine.reset();
        state.ResumeTiming();
    }
    state.counters["allocs_per_frame"] = static_cast<double>(allocated) / static_cast<double>(frames);
}
BENCHMARK(BM_RunningFrameMeetingGates)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
