// Windowed frames of the game under the OpenGL backend off-screen at 540 x 960: the steady frame of the
// main menu with its heap allocations (counted by replacing operator new; any allocation is an error),
// and the frame that meets a character the glyph atlas has not drawn yet.
#include "content/GameOptions.h"
#include "content/StateReport.h"
#include "content/GameContent.h"
#include "platform/core/Engine.h"
#include "platform/math/Quat.h"
#include "platform/render/Camera.h"
#include "platform/render/TextMesh.h"
#include "platform/sdl/SdlPlatform.h"
#include "platform/storage/Paths.h"
#include "platform/storage/KeyValueStore.h"
#include "services/OutsideServices.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "AllocationCounter.h"

namespace pelmora {
namespace {

// One windowed frame as the game's loop runs it: events, the engine step, the swap.
void WindowedFrame(Engine& engine, SdlPlatform& platform) {
    platform.PumpEvents(engine);
    engine.Step(1.0 / 60);
    platform.Present(engine);
    platform.window().Finish();
}

bool StartWindow(benchmark::State& state, Engine& engine, SdlPlatform& platform) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    std::string error;
    if (platform.Start(engine, {540, 960, true, false}, error)) return true;
    state.SkipWithError(error.c_str());
    return false;
}

void BM_MenuFrame(benchmark::State& state) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "pelmora-bench-menu";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    Paths::SetPersistentDataPath(folder);
    KeyValueStore::Open(folder / "prefs.sqlite");
    {
        Engine engine(EngineConfig{540, 960});
        SdlPlatform platform;
        if (!StartWindow(state, engine, platform)) return;
        StateReport report;
        GameOptions options;
        options.eventsOut = (folder / "events.jsonl").string();
        GameContent::Install(engine, report, options);
        for (int i = 0; i < 120; ++i) WindowedFrame(engine, platform);  // menu up, atlas and shaders warm
        const long long before = bench::AllocationCount();
        for (auto _ : state) WindowedFrame(engine, platform);
        const double perFrame =
            static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(state.iterations());
        state.counters["allocs_per_frame"] = perFrame;
        if (perFrame > 0.0) state.SkipWithError("the steady menu frame allocates");
        engine.Shutdown();
    }
    KeyValueStore::Close();
    OutsideServices::Reset();
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_MenuFrame)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

// Writes a two-byte UTF-8 letter (U+0080 to U+07FF: the Latin, Greek and Cyrillic letters used here).
void SetLetter(std::string& text, char32_t c) {
    text.clear();
    text.push_back(static_cast<char>(0xC0 | (c >> 6)));
    text.push_back(static_cast<char>(0x80 | (c & 0x3F)));
}

void BM_FrameWithANewGlyph(benchmark::State& state) {
    Engine engine(EngineConfig{540, 960});
    SdlPlatform platform;
    if (!StartWindow(state, engine, platform)) return;
    GameObject& view = engine.CreateGameObject("Main Camera");
    view.transform().SetPosition({0, 0, -10});
    view.AddComponent<Camera>();
    auto& label = engine.CreateGameObject("Label").AddComponent<TextMesh>();
    label.text.push_back('A');  // (an assignment of a literal trips a false GCC 12 warning here)
    for (int i = 0; i < 5; ++i) WindowedFrame(engine, platform);
    char32_t next = 0x100;  // Latin Extended-A onwards: every frame one letter the atlas lacks
    for (auto _ : state) {
        SetLetter(label.text, next++);
        WindowedFrame(engine, platform);
    }
}
BENCHMARK(BM_FrameWithANewGlyph)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(400);

}  // namespace
}  // namespace pelmora

BENCHMARK_MAIN();
