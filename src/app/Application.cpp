#include "app/Application.h"

#include "app/StateReport.h"
#include "content/GameContent.h"
#include "platform/Debug.h"
#include "platform/Engine.h"
#include "platform/Paths.h"
#include "platform/PlayerPrefs.h"
#include "platform/Random.h"
#include "platform/headless/ScriptedInput.h"

#include <cmath>
#include <fstream>
#include <iostream>

namespace pelmora {
namespace {

// Headless runs without a limit stop after this many seconds of frames, so they always end.
constexpr double kDefaultHeadlessSeconds = 10.0;

bool WriteState(const std::string& path, const nlohmann::json& state) {
    std::ofstream out(path, std::ios::trunc);
    out << state.dump(2) << "\n";
    return static_cast<bool>(out.flush());
}

int FrameLimit(const Options& o) {
    if (o.frames) return *o.frames;
    const double seconds = o.seconds ? *o.seconds : kDefaultHeadlessSeconds;
    return static_cast<int>(std::ceil(seconds * o.fps - 1e-9));
}

}  // namespace

int Application::Run() {
    LogLevel level = LogLevel::Info;
    Debug::ParseLevel(options_.logLevel, level);
    Debug::SetLevel(level);
    if (options_.seed) Random::InitState(*options_.seed);

    if (!options_.headless) {
        std::cerr << "pelmora: the windowed build is not available yet; running headless (use --headless)\n";
        options_.headless = true;
    }

    const std::filesystem::path dataDir =
        options_.dataDir.empty() ? Paths::DefaultPersistentDataPath() : std::filesystem::path(options_.dataDir);
    std::string error;
    if (!Paths::PrepareWritableFolder(dataDir, error)) {
        std::cerr << "pelmora: " << error << "\n";
        return 1;
    }
    Paths::SetPersistentDataPath(dataDir);
    PlayerPrefs::Open(PlayerPrefs::DefaultFile());  // a damaged database is set aside and replaced

    Engine engine(EngineConfig{options_.windowWidth, options_.windowHeight});
    if (!options_.inputScript.empty()) {
        std::vector<ScriptedEvent> events;
        if (!ScriptedInput::LoadFile(options_.inputScript, events, error)) {
            std::cerr << "pelmora: bad --input-script: " << error << "\n";
            return 2;
        }
        engine.input().SetBackend(std::make_unique<ScriptedInput>(std::move(events)));
    }

    StateReport report;
    report.Add("frame", [&engine] { return engine.time().frameCount_; });
    report.Add("time", [&engine] { return engine.time().unscaledTime_; });
    GameContent::Install(engine, report);

    const int frames = FrameLimit(options_);
    const double step = 1.0 / options_.fps;
    for (int i = 0; i < frames && !engine.quitRequested(); ++i) engine.Step(step);
    engine.Quit();

    int exitCode = 0;
    if (!options_.stateOut.empty() && !WriteState(options_.stateOut, report.Collect())) {
        std::cerr << "pelmora: can't write the state file " << options_.stateOut << "\n";
        exitCode = 1;
    }
    Debug::Log("Ran " + std::to_string(engine.time().frameCount_) + " frames (" +
               std::to_string(engine.time().unscaledTime_) + " s)");
    engine.Shutdown();
    PlayerPrefs::Close();
    return exitCode;
}

}  // namespace pelmora
