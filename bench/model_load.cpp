// Loading a skinned model with a clip, instancing it many times, and posing and skinning the instances.
#include "flow/GirlType.h"
#include "platform/animation/AnimatorControllerLoader.h"
#include "platform/animation/SkinnedMeshRenderer.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/LogCapture.h"
#include "platform/model/CpuSkinning.h"
#include "platform/model/GltfLoader.h"
#include "platform/model/ModelCache.h"
#include "platform/model/ModelInstance.h"
#include "platform/storage/PersistentFiles.h"
#include "platform/storage/Resources.h"

// The tests' glTF writer: the benchmark's model is built the same way as their fixtures.
#include "../tests/platform/model/GltfFixtures.h"
#include "AllocationCounter.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <string>

#include <malloc.h>
#include <sys/resource.h>

namespace pelmora {
namespace {

constexpr int kJoints = 20;
constexpr int kVertices = 2000;
constexpr int kKeys = 31;

// A column of kJoints bones 0.1 apart with a mesh of kVertices along it (each vertex on two bones) and a
// one-second "Walk" clip that turns every bone, keyed at 30 frames a second.
std::vector<std::uint8_t> CharacterFile() {
    test::GltfBuilder b;
    std::vector<float> positions, weights, inverseBinds, times, turns;
    std::vector<std::uint8_t> joints;
    for (int v = 0; v < kVertices; ++v) {
        const float y = 0.1f * kJoints * v / kVertices;
        const int joint = std::min(static_cast<int>(y / 0.1f), kJoints - 1);
        positions.insert(positions.end(), {0.05f * (v % 2), y, 0.0f});
        joints.insert(joints.end(), {static_cast<std::uint8_t>(joint),
                                     static_cast<std::uint8_t>(std::max(joint - 1, 0)), 0, 0});
        weights.insert(weights.end(), {0.75f, 0.25f, 0.0f, 0.0f});
    }
    for (int j = 0; j < kJoints; ++j) {
        inverseBinds.insert(inverseBinds.end(), {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, -0.1f * j, 0, 1});
    }
    for (int k = 0; k < kKeys; ++k) {
        times.push_back(k / 30.0f);
        const float half = 0.2f * std::sin(k / 5.0f);
        turns.insert(turns.end(), {0.0f, 0.0f, std::sin(half), std::cos(half)});
    }
    const int position = b.Floats(positions, "VEC3");
    const int joint = b.UBytes(joints, "VEC4");
    const int weight = b.Floats(weights, "VEC4");
    const int inverseBind = b.Floats(inverseBinds, "MAT4");
    const int time = b.Floats(times, "SCALAR");
    const int turn = b.Floats(turns, "VEC4");
    nlohmann::json channels, samplers, nodes, skinJoints;
    nodes.push_back({{"name", "Body"}, {"mesh", 0}, {"skin", 0}});
    for (int j = 0; j < kJoints; ++j) {
        nlohmann::json bone = {{"name", "Bone" + std::to_string(j)}, {"translation", {0, j ? 0.1 : 0.0, 0}}};
        if (j + 1 < kJoints) bone["children"] = {j + 2};
        nodes.push_back(bone);
        skinJoints.push_back(j + 1);
        channels.push_back({{"sampler", j}, {"target", {{"node", j + 1}, {"path", "rotation"}}}});
        samplers.push_back({{"input", time}, {"output", turn}});
    }
    b.doc["nodes"] = nodes;
    b.doc["scenes"] = {{{"nodes", {0, 1}}}};
    b.doc["meshes"] = {
        {{"primitives",
          {{{"attributes", {{"POSITION", position}, {"JOINTS_0", joint}, {"WEIGHTS_0", weight}}}}}}}};
    b.doc["skins"] = {{{"joints", skinJoints}, {"inverseBindMatrices", inverseBind}}};
    b.doc["animations"] = {{{"name", "Walk"}, {"channels", channels}, {"samplers", samplers}}};
    // Whole triangles: the vertex count is a multiple of three once the last vertex is dropped.
    b.doc["accessors"][position]["count"] = kVertices - kVertices % 3;
    b.doc["accessors"][joint]["count"] = kVertices - kVertices % 3;
    b.doc["accessors"][weight]["count"] = kVertices - kVertices % 3;
    return b.Binary();
}

std::shared_ptr<const Model> Character() {
    static const std::vector<std::uint8_t> file = CharacterFile();
    auto loaded = GltfLoader::LoadBytes(file, "Character");
    return loaded ? loaded.value() : nullptr;
}

void BM_LoadCharacterModel(benchmark::State& state) {
    const std::vector<std::uint8_t> file = CharacterFile();
    for (auto _ : state) {
        auto loaded = GltfLoader::LoadBytes(file, "Character");
        if (!loaded) state.SkipWithError(loaded.error().c_str());
        benchmark::DoNotOptimize(loaded);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<long long>(file.size()));
}
BENCHMARK(BM_LoadCharacterModel)->Unit(benchmark::kMillisecond);

// Page faults so far in this process: a file read into a fresh buffer touches new pages, a mapped one
// does not.
long MinorFaults() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

// Reading the shipped cast from data/Models: one file, the three files the first scene loads (girl,
// outfit, man), or the whole cast (girl, man, eight outfits, nine weapons) as a start-up that loaded
// everything at once would. Parsed: the model cache off, as on a first run; Cached: read back from the
// cache, as on every later run.
void LoadShipped(benchmark::State& state, const std::vector<std::string>& paths, bool cached) {
    const std::filesystem::path previous = ModelCache::folder();
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "pelmora-bench-models";
    ModelCache::SetFolder(cached ? folder : std::filesystem::path());
    std::vector<std::filesystem::path> files;
    for (const std::string& path : paths) {
        const auto file = Resources::ModelPath(path);
        if (!file) return state.SkipWithError(("no model " + path).c_str());
        files.push_back(*file);
    }
    const long faultsBefore = MinorFaults();
    for (auto _ : state) {
        for (const std::filesystem::path& file : files) {
            auto loaded = GltfLoader::LoadFile(file);
            if (!loaded) return state.SkipWithError(loaded.error().c_str());
            benchmark::DoNotOptimize(loaded);
        }
    }
    state.counters["faults"] = benchmark::Counter(static_cast<double>(MinorFaults() - faultsBefore),
                                                  benchmark::Counter::kAvgIterations);
    ModelCache::SetFolder(previous);
}

std::vector<std::string> WholeCast() {
    std::vector<std::string> paths = {"Models/Humanoid", "Models/Man"};
    for (GirlType type : kAllGirlTypes) paths.push_back("Models/Outfits/" + std::string(GirlTypeName(type)));
    for (const char* weapon :
         {"Sword", "GreatSword", "Spear", "Bow", "Arrow", "Pistol", "HeavyGun", "Staff", "Microphone"}) {
        paths.push_back(std::string("Models/Weapons/") + weapon);
    }
    return paths;
}

BENCHMARK_CAPTURE(LoadShipped, HumanoidParsed, std::vector<std::string>{"Models/Humanoid"}, false)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LoadShipped, HumanoidCached, std::vector<std::string>{"Models/Humanoid"}, true)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LoadShipped, ManParsed, std::vector<std::string>{"Models/Man"}, false)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LoadShipped, OneOutfitParsed, std::vector<std::string>{"Models/Outfits/Singer"}, false)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LoadShipped, OneOutfitCached, std::vector<std::string>{"Models/Outfits/Singer"}, true)
    ->Unit(benchmark::kMillisecond);

std::vector<std::string> SceneCast() {
    return {"Models/Humanoid", "Models/Outfits/Princess", "Models/Man"};
}

BENCHMARK_CAPTURE(LoadShipped, SceneCastCached, SceneCast(), true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LoadShipped, WholeCastParsed, WholeCast(), false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LoadShipped, WholeCastCached, WholeCast(), true)->Unit(benchmark::kMillisecond);

// The girl's state machine (data/Animations/Girl.json, 27 KB) read from its text, as the first girl of a
// process does; `document:1` puts an escaped member in front, which sends the text the document way.
void BM_ReadGirlController(benchmark::State& state) {
    const auto file = Resources::Find("Animations/Girl", ResourceKind::Text);
    std::optional<std::string> text = file ? PersistentFiles::ReadAllText(*file) : std::nullopt;
    if (!text) return state.SkipWithError("no Animations/Girl");
    if (state.range(0) == 1) text = "{\"\\u005f\": 0, " + text->substr(text->find('{') + 1);
    for (auto _ : state) {
        auto controller = AnimatorControllerLoader::FromJson(*text, "Animations/Girl");
        if (!controller) return state.SkipWithError("unreadable controller");
        benchmark::DoNotOptimize(controller);
    }
}
BENCHMARK(BM_ReadGirlController)->ArgName("document")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Instancing the loaded model N times (objects, renderers, bone bindings); the removal is not timed.
void BM_InstantiateCharacter(benchmark::State& state) {
    Engine engine;
    auto model = Character();
    std::vector<ModelInstance*> instances;
    for (auto _ : state) {
        for (int i = 0; i < state.range(0); ++i) instances.push_back(&ModelInstance::Instantiate(model));
        state.PauseTiming();
        for (ModelInstance* instance : instances) engine.Destroy(instance->gameObject());
        instances.clear();
        engine.Step(1.0 / 60.0);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_InstantiateCharacter)->Arg(1)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

// One frame of N instances: the clip sampled onto the bones, joint matrices and every vertex skinned.
void BM_PoseAndSkinCharacters(benchmark::State& state) {
    Engine engine;
    auto model = Character();
    const AnimationClip& walk = *model->FindClip("Walk");
    std::vector<ModelInstance*> instances;
    std::vector<SkinnedMeshRenderer*> skins;
    for (int i = 0; i < state.range(0); ++i) {
        instances.push_back(&ModelInstance::Instantiate(model));
        skins.push_back(instances.back()->FindNode("Body")->gameObject().GetComponent<SkinnedMeshRenderer>());
    }
    std::vector<Matrix4x4> joints;
    float time = 0.0f;
    auto pose = [&] {
        time = std::fmod(time + 1.0f / 60.0f, walk.duration());
        for (size_t i = 0; i < instances.size(); ++i) {
            instances[i]->SampleClip(walk, time);
            CpuSkinning::JointMatrices(*skins[i], joints);
            const ModelSubmesh& body = skins[i]->sharedMesh->submeshes[0];
            for (size_t v = 0; v < body.positions.size(); ++v) {
                benchmark::DoNotOptimize(CpuSkinning::SkinPosition(body, v, joints));
            }
        }
    };
    pose();  // the first frame sizes the reusable buffers
    bench::MeasureFrames(state, [&] { pose(); });
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PoseAndSkinCharacters)->Arg(1)->Arg(100)->Unit(benchmark::kMicrosecond);

// The scene's three models read back from the cache with the heap set up as the game binary sets it
// (src/app/main.cpp): with the thresholds fixed, a block of 128 KB or more that the heap cannot serve is
// mapped afresh and unmapped when freed, so a file read into it faults in all its pages at each load.
// Registered last, since the setting holds for the rest of the process; run it alone
// (--benchmark_filter=InGameHeap), as a heap grown by the benchmarks before it serves such blocks without
// mapping them.
void BM_SceneCastCachedInGameHeap(benchmark::State& state) {
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);  // the default, which the game's trim setting keeps fixed
    mallopt(M_TRIM_THRESHOLD, 64 * 1024 * 1024);
    mallopt(M_TOP_PAD, 1024 * 1024);
    LoadShipped(state, SceneCast(), true);
}
BENCHMARK(BM_SceneCastCachedInGameHeap)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace pelmora

BENCHMARK_MAIN();
