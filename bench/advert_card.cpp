// Cost of a headless frame of the whole game while the ads stand-in's rewarded video card is open (game
// time frozen, the card counting down, the banner up), and the heap allocations per steady-state frame
// (counted by replacing operator new).
#include "content/GameOptions.h"
#include "content/StateReport.h"
#include "content/GameContent.h"
#include "platform/core/Engine.h"
#include "platform/storage/Paths.h"
#include "platform/storage/KeyValueStore.h"
#include "services/AdManager.h"
#include "services/LocalAds.h"
#include "services/OutsideServices.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "AllocationCounter.h"

namespace {

using namespace pelmora;

constexpr double kFrame = 1.0 / 60.0;

void BM_FrameWithTheAdvertCardOpen(benchmark::State& state) {
    std::string pattern = (std::filesystem::temp_directory_path() / "pelmora-bench-XXXXXX").string();
    const std::filesystem::path folder = ::mkdtemp(pattern.data()) ? pattern : std::string(".");
    Paths::SetPersistentDataPath(folder);
    KeyValueStore::Open(folder / "prefs.sqlite");
    {
        Engine engine(EngineConfig{540, 960});
        StateReport report;
        GameOptions options;
        options.eventsOut = (folder / "events.jsonl").string();
        GameContent::Install(engine, report, options);
        OutsideServices::LocalAdsService()->SetPace(0.0f, 1e6f);  // the card stays up for the whole run
        for (int i = 0; i < 60; ++i) engine.Step(kFrame);         // menu shown, service ready, banner up
        AdManager::Instance->ShowRewardedVideo(Reward(RewardType::Default, 0, "rw_claim3x"));
        for (int i = 0; i < 10; ++i) engine.Step(kFrame);
        bench::MeasureFrames(state, [&] { engine.Step(kFrame); });
        engine.Shutdown();
    }
    KeyValueStore::Close();
    OutsideServices::Reset();
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_FrameWithTheAdvertCardOpen)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
