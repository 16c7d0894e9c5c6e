// Cost of a sphere cast and a sphere overlap among colliders spread along a 1,000-unit road, and of
// putting those colliders into the world in a random order or in road order (as a level is built).
#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/SphereCollider.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <optional>
#include <random>

namespace pelmora {
namespace {

constexpr float kRoadLength = 1000.0f;

/// Colliders of the three kinds, on layers 0 to 3, scattered over the road's width and length; in road
/// order they are made from the start of the road to its end.
void BuildRoad(int count, float roadLength, bool roadOrder = false) {
    std::mt19937 random(7);
    std::uniform_real_distribution<float> across(-4.0f, 4.0f);
    std::uniform_real_distribution<float> along(0.0f, roadLength);
    std::vector<Vector3> places(static_cast<size_t>(count));
    for (Vector3& p : places) p = Vector3(across(random), 1.0f, along(random));
    if (roadOrder) std::ranges::sort(places, {}, &Vector3::z);
    for (int i = 0; i < count; ++i) {
        GameObject& object = GameObject::Create("man");
        object.SetLayer(i % 4);
        object.transform().SetPosition(places[static_cast<size_t>(i)]);
        switch (i % 3) {
            case 0:
                object.AddComponent<BoxCollider>();
                break;
            case 1:
                object.AddComponent<SphereCollider>();
                break;
            default:
                object.AddComponent<CapsuleCollider>();
                break;
        }
    }
}

/// Query points along the road, precomputed so the loop measures the query alone.
std::vector<Vector3> ProbePoints(float roadLength) {
    std::mt19937 random(11);
    std::uniform_real_distribution<float> across(-4.0f, 4.0f);
    std::uniform_real_distribution<float> along(0.0f, roadLength);
    std::vector<Vector3> points(1024);
    for (Vector3& p : points) p = Vector3(across(random), 1.0f, along(random));
    return points;
}

/// range(0) colliders; range(1) 0 keeps the 1,000-unit road (denser with more colliders), 1 lengthens the
/// road with the count (two colliders per unit), which isolates the cost of the search from the density.
float RoadLength(const benchmark::State& state) {
    return state.range(1) == 0 ? kRoadLength : static_cast<float>(state.range(0)) * 0.5f;
}

void BM_SphereCast(benchmark::State& state) {
    Engine engine;
    BuildRoad(static_cast<int>(state.range(0)), RoadLength(state));
    const std::vector<Vector3> points = ProbePoints(RoadLength(state));
    Physics::SyncTransforms();
    size_t i = 0;
    int hits = 0;
    for (auto _ : state) {
        RaycastHit hit;
        hits += Physics::SphereCast(points[i++ & 1023], 0.5f, Vector3(0, 0, 1), hit, 10.0f, 0b0101) ? 1 : 0;
    }
    benchmark::DoNotOptimize(hits);
    state.counters["hitRate"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}

void BM_SphereOverlap(benchmark::State& state) {
    Engine engine;
    BuildRoad(static_cast<int>(state.range(0)), RoadLength(state));
    const std::vector<Vector3> points = ProbePoints(RoadLength(state));
    Physics::SyncTransforms();
    Collider* found[8] = {};
    size_t i = 0;
    long total = 0;
    for (auto _ : state) total += Physics::OverlapSphereNonAlloc(points[i++ & 1023], 1.0f, found, 8);
    benchmark::DoNotOptimize(total);
    state.counters["found"] = static_cast<double>(total) / static_cast<double>(state.iterations());
}

/// The road's floor as the game builds it: boxes 8 wide, 10 long, one per 10 units of length, on a layer
/// of their own.
constexpr int kFloorLayer = 5;
void BuildFloor(float roadLength) {
    for (float z = 5.0f; z < roadLength; z += 10.0f) {
        GameObject& piece = GameObject::Create("floor");
        piece.SetLayer(kFloorLayer);
        piece.transform().SetPosition({0.0f, -0.5f, z});
        piece.AddComponent<BoxCollider>().SetSize({8.0f, 1.0f, 10.0f});
    }
}

/// A 20-unit ray straight down onto the floor's layer from above the road, among range(0) colliders on
/// other layers (the height check of the game-end road): those must cost no more than their bounds.
void BM_RaycastOntoFloorAmongOtherLayers(benchmark::State& state) {
    Engine engine;
    const float length = RoadLength(state);
    BuildRoad(static_cast<int>(state.range(0)), length);
    BuildFloor(length);
    const std::vector<Vector3> points = ProbePoints(length);
    Physics::SyncTransforms();
    size_t i = 0;
    int hits = 0;
    for (auto _ : state) {
        RaycastHit hit;
        const Vector3 origin = points[i++ & 1023] + Vector3(0.0f, 10.0f, 0.0f);
        hits += Physics::Raycast(origin, Vector3(0, -1, 0), hit, 20.0f, 1 << kFloorLayer) ? 1 : 0;
    }
    benchmark::DoNotOptimize(hits);
    state.counters["hitRate"] = static_cast<double>(hits) / static_cast<double>(state.iterations());
}

/// The game-end entry check: a capsule around the runner probing one layer whose only collider waits at
/// the road's end, among range(0) colliders on other layers, some of them around the probe.
constexpr int kEntryLayer = 6;
void BM_CapsuleOverlapOnAFarLayer(benchmark::State& state) {
    Engine engine;
    const float length = RoadLength(state);
    BuildRoad(static_cast<int>(state.range(0)), length);
    GameObject& entry = GameObject::Create("entry");
    entry.SetLayer(kEntryLayer);
    entry.transform().SetPosition({0.0f, 1.0f, length + 5.0f});
    entry.AddComponent<BoxCollider>().SetSize({8.0f, 2.0f, 1.0f});
    const std::vector<Vector3> points = ProbePoints(length);
    Physics::SyncTransforms();
    Collider* found[1] = {};
    size_t i = 0;
    long total = 0;
    for (auto _ : state) {
        const Vector3 at = points[i++ & 1023];
        total += Physics::OverlapCapsuleNonAlloc(at, at + Vector3(0.0f, 1.5f, 0.0f), 0.5f, found, 1,
                                                 1 << kEntryLayer);
    }
    benchmark::DoNotOptimize(total);
    state.counters["found"] = static_cast<double>(total) / static_cast<double>(state.iterations());
}

/// A query after range(0) colliders of a 1,000-collider road had their transforms set again to where
/// they already are (an animated parent holding still, a follower at rest).
void BM_QueryAfterUnchangedPlacements(benchmark::State& state) {
    Engine engine;
    BuildRoad(1000, kRoadLength);
    std::vector<Transform*> held;
    for (Collider* collider : engine.FindObjectsOfType<Collider>()) {
        if (static_cast<int>(held.size()) < state.range(0)) held.push_back(&collider->transform());
    }
    Physics::SyncTransforms();
    Collider* found[8] = {};
    long total = 0;
    for (auto _ : state) {
        for (Transform* t : held) t->SetPosition(t->position());
        total += Physics::OverlapSphereNonAlloc(Vector3(0.0f, 1.0f, 500.0f), 1.0f, found, 8);
    }
    benchmark::DoNotOptimize(total);
    state.counters["found"] = static_cast<double>(total) / static_cast<double>(state.iterations());
}

/// range(0) colliders on a road of two per unit, range(1) 1 in road order; the first query is included,
/// so work the world puts off until then is counted.
void BM_AddColliders(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        std::optional<Engine> engine(std::in_place);
        state.ResumeTiming();
        BuildRoad(count, static_cast<float>(count) * 0.5f, state.range(1) != 0);
        RaycastHit hit;
        benchmark::DoNotOptimize(Physics::SphereCast(Vector3(0, 1, 0), 0.5f, Vector3(0, 0, 1), hit, 10.0f));
        state.PauseTiming();
        engine.reset();
        state.ResumeTiming();
    }
    state.counters["ns_per_collider"] =
        benchmark::Counter(static_cast<double>(state.iterations() * count),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_SphereCast)
    ->ArgsProduct({{200, 2000, 20000}, {0, 1}})
    ->ArgNames({"colliders", "fixedDensity"})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SphereOverlap)
    ->ArgsProduct({{200, 2000, 20000}, {0, 1}})
    ->ArgNames({"colliders", "fixedDensity"})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RaycastOntoFloorAmongOtherLayers)
    ->ArgsProduct({{200, 2000, 20000}, {0, 1}})
    ->ArgNames({"colliders", "fixedDensity"})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CapsuleOverlapOnAFarLayer)
    ->ArgsProduct({{200, 2000, 20000}, {0, 1}})
    ->ArgNames({"colliders", "fixedDensity"})
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_QueryAfterUnchangedPlacements)
    ->Arg(10)
    ->Arg(100)
    ->Arg(1000)
    ->ArgName("held")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_AddColliders)
    ->ArgsProduct({{1000, 4000, 16000}, {0, 1}})
    ->ArgNames({"colliders", "roadOrder"})
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pelmora

BENCHMARK_MAIN();
