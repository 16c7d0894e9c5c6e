// Cost of a headless frame of the level-won panel with the multiplier needle swinging (the game in its
// real loop, the needle crossing its bands), and the heap allocations per steady-state frame (counted by
// replacing operator new; the target is none).
#include "content/GameOptions.h"
#include "content/StateReport.h"
#include "content/GameContent.h"
#include "flow/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/storage/Paths.h"
#include "platform/storage/KeyValueStore.h"
#include "services/OutsideServices.h"
#include "ui/UIManager.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

#include "AllocationCounter.h"

namespace pelmora {
namespace {

void BM_WinPanelWithMiniGameFrame(benchmark::State& state) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "pelmora-bench-win-panel";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    Paths::SetPersistentDataPath(folder);
    KeyValueStore::Open(folder / "prefs.sqlite");
    std::ofstream(folder / "remote.json") << R"({"ShowMultiplierMiniGame": true})";
    {
        Engine engine(EngineConfig{540, 960});
        StateReport report;
        GameOptions options;
        options.remoteConfig = (folder / "remote.json").string();
        options.eventsOut = (folder / "events.jsonl").string();
        GameContent::Install(engine, report, options);
        for (int i = 0; i < 30; ++i) engine.Step(1.0 / 60);  // the menu is up
        GameManager::Instance->multipliedCoins = 1234;
        GameManager::Instance->GameWon("bench");
        for (int i = 0; i < 240; ++i) engine.Step(1.0 / 60);  // the panel open, the bar filled, bands seen
        const long long before = bench::AllocationCount();
        for (auto _ : state) engine.Step(1.0 / 60);
        const double perFrame =
            static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(state.iterations());
        state.counters["allocs_per_frame"] = perFrame;
        if (perFrame > 0.0) state.SkipWithError("the steady won-panel frame allocates");
        if (!UIManager::Instance->canMoveUIMultiplyIndicator)
            state.SkipWithError("the needle is not running");
        engine.Shutdown();
    }
    KeyValueStore::Close();
    OutsideServices::Reset();
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_WinPanelWithMiniGameFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace pelmora

BENCHMARK_MAIN();
