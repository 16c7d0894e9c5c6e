// Cost of building levels on both roads inside a synchronous load of the game scene, and of reading
// the shipped level records.
#include "content/LevelContent.h"
#include "levels/LevelDataCache.h"
#include "levels/LevelManager.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/storage/Paths.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "run/DualGateWrapper.h"
#include "run/MathGateController.h"
#include "run/MovingGateController.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace pelmora {
namespace {

// 15 road pieces, 6 pairs, 4 singles, 2 swaying gates, 32 men and the game end: 60 records.
std::string SixtyRecordLevel() {
    std::string objects;
    auto add = [&](const std::string& record) { objects += (objects.empty() ? "" : ",") + record; };
    for (int i = 0; i < 15; ++i) add(R"({"objectName":"Road","posZ":)" + std::to_string(10 * i + 5) + "}");
    for (int i = 0; i < 12; ++i) {
        const std::string name = i < 6 ? "DualMathGate" : (i < 10 ? "MathGate" : "MovingMathGate");
        add(R"({"objectName":")" + name + R"(","posZ":)" + std::to_string(12 * i + 20) +
            R"(,"leftGateOperation":2,"leftGateAmount":2,"rightGateOperation":0,"rightGateAmount":15})");
    }
    for (int i = 0; i < 32; ++i) {
        add(R"({"objectName":"KissableDude","posX":)" + std::to_string(i % 4 - 1.5) + R"(,"posZ":)" +
            std::to_string(26 + 4 * (i / 4)) + "}");
    }
    add(R"({"objectName":"GameEndRoad","posZ":150,"integerData":100})");
    return R"({"gameObjects":[)" + objects + "]}";
}

GameObject& Gate(const char* name) {
    GameObject& gate = GameObject::Create(name);
    gate.AddComponent<MeshRenderer>(PrimitiveType::Box, Material::Create("Lens"));
    gate.AddComponent<MathGateController>();
    return gate;
}

// Stand-ins with the components the level builder configures, so each copy costs what a real one does.
void RegisterStandIns(Engine& engine) {
    auto& t = engine.templates();
    auto material = Material::Create("Grey");
    t.Register("Road", [material]() -> GameObject& {
        GameObject& road = GameObject::Create("Road");
        road.AddComponent<MeshRenderer>(PrimitiveType::Box, material);
        return road;
    });
    t.Register("MathGate", []() -> GameObject& { return Gate("MathGate"); });
    t.Register("MovingMathGate", []() -> GameObject& {
        GameObject& gate = Gate("MovingMathGate");
        gate.AddComponent<MovingGateController>();
        return gate;
    });
    t.Register("DualMathGate", []() -> GameObject& {
        GameObject& pair = GameObject::Create("DualMathGate");
        auto& wrapper = pair.AddComponent<DualGateWrapper>();
        Gate("Left").transform().SetParent(&pair.transform());
        Gate("Right").transform().SetParent(&pair.transform());
        wrapper.leftGateController =
            pair.transform().GetChild(0)->gameObject().GetComponent<MathGateController>();
        wrapper.rightGateController =
            pair.transform().GetChild(1)->gameObject().GetComponent<MathGateController>();
        return pair;
    });
    t.Register("KissableDude", [material]() -> GameObject& {
        GameObject& man = GameObject::Create("KissableDude");
        man.AddComponent<MeshRenderer>(PrimitiveType::Capsule, material);
        return man;
    });
}

// Builds level 1 from `levelText` in a synchronous load of the game scene at every iteration.
void BuildInSceneLoad(benchmark::State& state, const std::string& levelText) {
    const std::filesystem::path data = std::filesystem::temp_directory_path() / "pelmora-bench-level-build";
    std::filesystem::create_directories(data / "Levels");
    std::ofstream(data / "Levels" / "level0.json") << levelText;
    const std::filesystem::path previous = Paths::dataPath();
    Paths::SetDataPath(data);
    Debug::SetLevel(LogLevel::Off);  // the loader's progress lines are not part of the cost

    Engine engine;
    RegisterStandIns(engine);
    engine.scenes().RegisterScene("Dev",
                                  [&engine] { LevelContent::AddToDevScene(engine).originalMaxLevel = 1; });
    int placed = 0;
    for (auto _ : state) {
        engine.scenes().LoadScene("Dev");
        engine.Step(1.0 / 60);
        placed = static_cast<int>(engine.objects().size());
    }
    state.counters["objects"] = placed;
    Debug::SetLevel(LogLevel::Info);
    Paths::SetDataPath(previous);
    std::filesystem::remove_all(data);
}

void BM_LevelBuildInSceneLoad(benchmark::State& state) {
    BuildInSceneLoad(state, SixtyRecordLevel());
}
BENCHMARK(BM_LevelBuildInSceneLoad)->Unit(benchmark::kMicrosecond);

std::string ShippedLevel(int n) {
    std::ifstream in(std::filesystem::path(PELMORA_SOURCE_DATA_DIR) / "Levels" /
                     ("level" + std::to_string(n) + ".json"));
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The shipped level's records `copies` times over, each copy further down the road.
std::string RepeatedLevel(int n, int copies) {
    const std::optional<LevelData> level = JsonRecords::Parse<LevelData>(ShippedLevel(n), "level");
    LevelData longer;
    for (int copy = 0; copy < copies && level; ++copy) {
        for (LevelObjectData record : level->gameObjects) {
            record.posZ += 200.0f * static_cast<float>(copy);
            longer.gameObjects.push_back(std::move(record));
        }
    }
    return JsonRecords::ToText(longer);
}

// Level 2 (29 records, the shortest shipped), level 29 (117, the longest) and level 29 ten times over.
void BM_ShippedLevelBuild(benchmark::State& state) {
    constexpr int kShortest = 1;
    constexpr int kLongest = 28;
    const int kind = static_cast<int>(state.range(0));
    BuildInSceneLoad(state,
                     kind == 0 ? ShippedLevel(kShortest) : RepeatedLevel(kLongest, kind == 1 ? 1 : 10));
}
BENCHMARK(BM_ShippedLevelBuild)
    ->ArgName("shortest_longest_tenfold")
    ->DenseRange(0, 2)
    ->Unit(benchmark::kMicrosecond);

std::vector<std::string> ShippedLevels() {
    std::vector<std::string> texts;
    for (int n = 0; n < 30; ++n) texts.push_back(ShippedLevel(n));
    return texts;
}

// Reading the 30 shipped levels as every scene load did before the records were kept: a parse each.
void BM_ShippedLevelsParse(benchmark::State& state) {
    const std::vector<std::string> texts = ShippedLevels();
    for (auto _ : state) {
        for (const std::string& text : texts)
            benchmark::DoNotOptimize(JsonRecords::Parse<LevelData>(text, "level"));
    }
}
BENCHMARK(BM_ShippedLevelsParse)->Unit(benchmark::kMicrosecond);

// The same through a whole document each, the way text that is not plain is still read.
void BM_ShippedLevelsParseDocument(benchmark::State& state) {
    const std::vector<std::string> texts = ShippedLevels();
    for (auto _ : state) {
        for (const std::string& text : texts) {
            const auto document = JsonRecords::ParseDocument(text, "level");
            benchmark::DoNotOptimize(JsonRecords::FromJson<LevelData>(*document, "level"));
        }
    }
}
BENCHMARK(BM_ShippedLevelsParseDocument)->Unit(benchmark::kMicrosecond);

// The 30 shipped levels as one list on one line, the way the remote setting carries them.
void BM_LevelListParse(benchmark::State& state) {
    Levels levels;
    for (const std::string& text : ShippedLevels())
        levels.LevelBuilddataList.push_back(
            JsonRecords::Parse<LevelData>(text, "level").value_or(LevelData{}));
    const std::string text = JsonRecords::ToText(levels);
    std::size_t read = 0;
    for (auto _ : state) {
        const std::optional<Levels> parsed = JsonRecords::Parse<Levels>(text, "levels");
        read = parsed ? parsed->LevelBuilddataList.size() : 0;
        benchmark::DoNotOptimize(parsed);
    }
    state.counters["levels"] = static_cast<double>(read);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_LevelListParse)->Unit(benchmark::kMicrosecond);

// The same 30 levels through the kept records, as every scene load after the first reads them.
void BM_ShippedLevelsKept(benchmark::State& state) {
    const std::filesystem::path previous = Paths::dataPath();
    Paths::SetDataPath(PELMORA_SOURCE_DATA_DIR);
    for (auto _ : state) {
        for (int n = 0; n < 30; ++n)
            benchmark::DoNotOptimize(LevelDataCache::Load("Levels/level" + std::to_string(n)));
    }
    Paths::SetDataPath(previous);
}
BENCHMARK(BM_ShippedLevelsKept)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace pelmora

BENCHMARK_MAIN();
