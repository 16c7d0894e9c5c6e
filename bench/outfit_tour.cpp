// What the girl's outfits hold in memory: the game at its menu, headless, then a tour through all eight
// girl types as forks would switch her, ending on the type she started with. Reports the heap in use
// before and after the tour and the outfit files still loaded: outfits she no longer wears unload.
#include "content/GameOptions.h"
#include "content/StateReport.h"
#include "age/TransformationManager.h"
#include "content/GameContent.h"
#include "flow/GirlType.h"
#include "platform/core/Engine.h"
#include "platform/model/Models.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/storage/Paths.h"
#include "services/OutsideServices.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <filesystem>
#include <memory>
#include <string>

namespace pelmora {
namespace {

double HeapInUseKb() {
    const struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd) / 1024.0;
}

int OutfitsLoaded() {
    int loaded = 0;
    for (GirlType type : kAllGirlTypes)
        loaded += Models::IsLoaded("Models/Outfits/" + std::string(GirlTypeName(type))) ? 1 : 0;
    return loaded;
}

void BM_OutfitTour(benchmark::State& state) {
    const auto folder = std::filesystem::temp_directory_path() / "pelmora-bench-outfit-tour";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    Paths::SetPersistentDataPath(folder);
    KeyValueStore::Open(folder / "prefs.sqlite");
    {
        Engine engine(EngineConfig{540, 960});
        StateReport report;
        GameOptions options;
        options.eventsOut = (folder / "events.jsonl").string();
        GameContent::Install(engine, report, options);
        const auto frames = [&engine](int count) {
            for (int i = 0; i < count; ++i) engine.Step(1.0 / 60);
        };
        frames(120);  // the level built, the girl at the menu in her outfit
        auto* girl = engine.FindObjectOfType<TransformationManager>();
        if (!girl) {
            state.SkipWithError("no girl in the level");
        } else {
            const GirlType start = girl->girlType;
            const double before = HeapInUseKb();
            for (auto _ : state) {
                for (GirlType type : kAllGirlTypes) {
                    girl->OnGirlTypeChange(type);
                    frames(3);  // delivered on the next frame, the previous outfit removed after it
                }
                girl->OnGirlTypeChange(start);
                frames(3);
            }
            state.counters["heap_kb_before"] = before;
            state.counters["heap_kb_after"] = HeapInUseKb();
            state.counters["outfits_loaded"] = OutfitsLoaded();
        }
        engine.Shutdown();
    }
    KeyValueStore::Close();
    OutsideServices::Reset();
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_OutfitTour)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace
}  // namespace pelmora

BENCHMARK_MAIN();
