// The wardrobe open over the menu, windowed by the OpenGL backend off-screen (the render drawn into its
// texture every frame) and headless (where the render costs nothing), with heap allocations per steady
// frame (any allocation is an error); one character render into its texture, with a new era each time;
// and the first request of an opening, which builds the rig and binds every outfit to it.
#include "content/GameOptions.h"
#include "content/StateReport.h"
#include "content/CharacterRenderContent.h"
#include "content/GameContent.h"
#include "platform/core/Engine.h"
#include "platform/render/Renderer.h"
#include "platform/sdl/SdlPlatform.h"
#include "platform/storage/Paths.h"
#include "platform/storage/KeyValueStore.h"
#include "services/OutsideServices.h"
#include "ui/ClaimRenderHelper.h"
#include "ui/WardrobeUIManager.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "AllocationCounter.h"

namespace pelmora {
namespace {

/// An engine with its own data folder, headless or in an off-screen window; the game installed and at
/// its menu unless asked otherwise.
class Game {
  public:
    Game(benchmark::State& state, bool windowed, bool installGame = true)
        : folder_(std::filesystem::temp_directory_path() / "pelmora-bench-wardrobe") {
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        Paths::SetPersistentDataPath(folder_);
        KeyValueStore::Open(folder_ / "prefs.sqlite");
        engine = std::make_unique<Engine>(EngineConfig{540, 960});
        if (windowed && !StartWindow(state)) return;
        ready = true;
        if (!installGame) return;
        GameOptions options;
        options.eventsOut = (folder_ / "events.jsonl").string();
        GameContent::Install(*engine, report_, options);
        Frames(120);  // menu up, atlas, shaders and buffers warm
    }
    ~Game() {
        engine->Shutdown();
        platform_.reset();  // the window's backends go before the engine they draw
        engine.reset();
        KeyValueStore::Close();
        OutsideServices::Reset();
        std::filesystem::remove_all(folder_);
    }
    /// One frame as the game's loop runs it: events, the engine step and, windowed, the swap.
    void Frame() {
        if (platform_) platform_->PumpEvents(*engine);
        engine->Step(1.0 / 60);
        if (!platform_) return;
        platform_->Present(*engine);
        platform_->window().Finish();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) Frame();
    }

    std::unique_ptr<Engine> engine;
    bool ready = false;

  private:
    bool StartWindow(benchmark::State& state) {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        platform_ = std::make_unique<SdlPlatform>();
        std::string error;
        if (platform_->Start(*engine, {540, 960, true, false}, error)) return true;
        platform_.reset();
        state.SkipWithError(error.c_str());
        return false;
    }

    std::filesystem::path folder_;
    std::unique_ptr<SdlPlatform> platform_;
    StateReport report_;
};

// Each benchmark runs headless (0) and windowed (1), in wall time: windowed, the drawing runs on Mesa's
// threads as well.
void HeadlessAndWindowed(benchmark::internal::Benchmark* b) {
    b->ArgName("windowed")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond)->UseRealTime()->MinTime(2.0);
}

void BM_WardrobeFrame(benchmark::State& state) {
    Game game(state, state.range(0) != 0);
    if (!game.ready) return;
    game.engine->FindObjectOfType<WardrobeUIManager>()->OpenWardrobeUI();
    game.Frames(60);  // the opening tween over, the strip and the slider at rest
    const double perFrame = bench::MeasureFrames(state, [&] { game.Frame(); });
    state.counters["draw_calls"] = game.engine->GetModule<Renderer>().backend().stats().drawCalls;
    if (perFrame > 0.0) state.SkipWithError("the steady wardrobe frame allocates");
}
BENCHMARK(BM_WardrobeFrame)->Apply(HeadlessAndWindowed);

// Only the rig in the scene: a render request switches the variant, the frame after it draws her into
// the texture (windowed) or records nothing (headless).
void BM_CharacterRender(benchmark::State& state) {
    Game game(state, state.range(0) != 0, false);
    if (!game.ready) return;
    CharacterRenderContent::Register(*game.engine);
    CharacterRenderContent::BuildHelper();
    game.Frame();  // the helper registers itself
    ClaimRenderHelper& helper = *ClaimRenderHelper::Instance;
    helper.OnWardrobe(GirlType::Princess, 0);
    game.Frames(10);
    int era = 0;
    for (auto _ : state) {
        era = (era + 1) % 11;  // never the last era: its locked look reads the settings store
        helper.OnWardrobe(GirlType::Witch, era);
        game.Frame();
    }
    state.counters["draw_calls"] = game.engine->GetModule<Renderer>().backend().stats().drawCalls;
}
BENCHMARK(BM_CharacterRender)->Apply(HeadlessAndWindowed);

// The rig built (content loaded at once, every outfit bound) and removed at the end of the next frame.
void BM_RigBuild(benchmark::State& state) {
    Game game(state, false);
    if (!game.ready) return;
    ClaimRenderHelper& helper = *ClaimRenderHelper::Instance;
    for (auto _ : state) {
        helper.OnWardrobe(GirlType::Princess, 0);
        helper.OnClose();
        game.Frame();
    }
}
BENCHMARK(BM_RigBuild)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace pelmora

BENCHMARK_MAIN();
