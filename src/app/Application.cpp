#include "app/Application.h"

#include "app/AutoPlayer.h"
#include "app/BotSkill.h"
#include "app/FramePacer.h"
#include "app/PlayRecorder.h"
#include "app/RunStats.h"
#include "app/QuitSignals.h"
#include "app/WindowSettings.h"
#include "content/StateReport.h"
#include "content/GameContent.h"
#include "flow/SaveSystem.h"
#include "platform/audio/Audio.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Debug.h"
#include "platform/core/Engine.h"
#include "platform/core/QuickExit.h"
#include "platform/core/StartupPhases.h"
#include "platform/model/ModelCache.h"
#include "platform/storage/FolderLock.h"
#include "platform/storage/Paths.h"
#include "platform/storage/PersistentFiles.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/math/Random.h"
#include "platform/headless/ScriptedInput.h"
#include "platform/window/WindowedPlatform.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>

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

bool QuitAsked(const Engine& engine) {
    return engine.quitRequested() || QuitSignals::Received() != 0;
}

void RunHeadless(Engine& engine, const Options& o, RunStats& stats, AutoPlayer* bot, PlayRecorder* plays) {
    const int frames = FrameLimit(o);
    const double step = 1.0 / o.fps;
    for (int i = 0; i < frames && !QuitAsked(engine); ++i) {
        if (bot) bot->Think(engine);
        engine.Step(step);
        stats.FrameEnded();
        if (i == 0) StartupPhases::Mark("first frame shown");
        if (!plays) continue;
        plays->FrameEnded(engine);
        if (o.stopAfterLevels && plays->decided() >= *o.stopAfterLevels) break;
    }
}

// A player's window comes back as it was left; a screenshot is always drawn the same.
bool KeepsWindowSettings(const Options& o) {
    return !o.headless && o.screenshot.empty();
}

bool EnvSet(const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
}

void SayNoDisplay(const std::string& reason) {
    std::cerr << "pelmora: " << reason << "; run with --headless, or under xvfb-run\n";
}

// The displays the environment names, for messages ("DISPLAY=:1").
std::string NamedDisplays() {
    std::string names;
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"}) {
        if (EnvSet(name)) names += (names.empty() ? "" : ", ") + std::string(name) + "=" + std::getenv(name);
    }
    return names;
}

// SDL drivers of the named displays only: otherwise a display that does not answer lets SDL fall
// back to a driver that shows nothing, and the game runs unseen. A screenshot needs no display and
// may still fall back to off-screen rendering.
std::string NamedDisplayDrivers(bool screenshot) {
    std::string drivers;
    if (EnvSet("DISPLAY")) drivers = "x11";
    if (EnvSet("WAYLAND_DISPLAY")) drivers += drivers.empty() ? "wayland" : ",wayland";
    return screenshot ? drivers + ",offscreen" : drivers;
}

// Picks the video driver before SDL starts; false (with the message printed) when nothing can draw.
bool ChooseVideoDriver(WindowedPlatform& platform, const Options& o) {
    if (EnvSet("SDL_VIDEODRIVER")) return true;  // the user's own choice
    if (platform.DisplayAvailable()) {
        setenv("SDL_VIDEODRIVER", NamedDisplayDrivers(!o.screenshot.empty()).c_str(), 1);
        return true;
    }
    if (o.screenshot.empty()) {
        SayNoDisplay("no display found (DISPLAY and WAYLAND_DISPLAY are unset)");
        return false;
    }
    // Screenshots need no display: SDL's off-screen driver renders through EGL (Mesa llvmpipe).
    platform.UseOffscreenDriver();
    return true;
}

bool EndsProcess(Application::Ending ending) {
    return ending == Application::Ending::Exit && QuickExit::kAvailable;
}

}  // namespace

// Everything a run holds between its frames. The platform is held after the engine so it goes first:
// its renderer and input leave the engine on the way out.
struct Application::Session {
    std::unique_ptr<Engine> engine;
    std::unique_ptr<WindowedPlatform> platform;
    std::unique_ptr<AutoPlayer> bot;
    StateReport report;
    std::unique_ptr<PlayRecorder> plays;
    std::unique_ptr<RunStats> stats;
    FramePacer pacer;
    // Each windowed frame advances the game by the real time between the moments the previous frame and
    // this one are meant to be shown, so motion keeps step with what the player sees.
    std::chrono::steady_clock::time_point previousShowAt, showAt;
};

Application::Application(Options options) : options_(std::move(options)) {}
Application::~Application() = default;

int Application::Run(Ending ending) {
    if (!Start()) return exitCode_;
    if (options_.headless) {
        RunHeadless(*session_->engine, options_, *session_->stats, session_->bot.get(),
                    session_->plays.get());
    } else {
        while (WindowedFrame(true)) {
        }
    }
    const int code = Finish(ending);
    if (EndsProcess(ending)) QuickExit::Now(code);
    session_.reset();
    return code;
}

bool Application::Start() {
    QuitSignals::Install();
    LogLevel level = LogLevel::Info;
    Debug::ParseLevel(options_.logLevel, level);
    Debug::SetLevel(level);
    StartupPhases::Mark("process start");
    if (options_.seed) Random::InitState(*options_.seed);
    std::string error;
    std::unique_ptr<WindowedPlatform> loaded;
    exitCode_ = 1;
    if (!options_.headless) {
        loaded = WindowedPlatform::Load(error);
        if (!loaded) {
            std::cerr << "pelmora: " << error << "; run with --headless to play without a window\n";
            return false;
        }
        if (!ChooseVideoDriver(*loaded, options_)) return false;
    }

    PersistentFiles::SetSyncSkipped(options_.noSync);
    // Headless voices play silently for their clips' lengths: the samples would never be read.
    AudioClip::SetSamplesSkipped(options_.headless);
    const std::filesystem::path dataDir = options_.dataDir.empty() ? Paths::DefaultPersistentDataPath()
                                                                   : std::filesystem::path(options_.dataDir);
    if (!Paths::PrepareWritableFolder(dataDir, error)) {
        std::cerr << "pelmora: " << error << "\n";
        return false;
    }
    Paths::SetPersistentDataPath(dataDir);
    long holder = 0;
    folderLock_ = FolderLock::Take(dataDir, holder, error);
    const bool unsaved = !folderLock_ && holder > 0 && options_.unsavedWhenLocked;
    if (!folderLock_ && !unsaved) {
        std::cerr << "pelmora: " << error
                  << (holder > 0
                          ? "; quit it first (headless runs may add --unsaved-when-locked to play without "
                            "saving)\n"
                          : "\n");
        return false;
    }
    if (unsaved) {
        Debug::LogWarning(error + "; playing without saving (--unsaved-when-locked)");
        PersistentFiles::SetWritesSkipped(true);
        KeyValueStore::OpenUnsaved(KeyValueStore::DefaultFile());
    } else {
        KeyValueStore::Open(KeyValueStore::DefaultFile());  // a damaged database is set aside and replaced
    }
    if (KeepsWindowSettings(options_)) WindowSettings::Restore(options_);
    // The build cooks the shipped models beside the binary (the install beside the data), so a first run
    // parses none of them.
    if (const std::filesystem::path folder = Paths::shippedFolder(); !folder.empty())
        ModelCache::SetShippedFolder(folder / "model-cache");

    session_ = std::make_unique<Session>();
    session_->engine = std::make_unique<Engine>(
        EngineConfig{options_.windowWidth, options_.windowHeight, options_.fullScreen});
    Engine& engine = *session_->engine;
    session_->platform = std::move(loaded);
    if (WindowedPlatform* platform = session_->platform.get()) {
        const WindowedPlatform::Settings settings{options_.windowWidth, options_.windowHeight,
                                                  !platform->DisplayAvailable(),
                                                  options_.inputScript.empty() && !options_.autoplay};
        if (!platform->Start(engine, settings, error)) {
            SayNoDisplay(settings.hidden ? error
                                         : "no display answered at " + NamedDisplays() + " (" + error + ")");
            return false;
        }
        engine.time().SetFrameRateCap(options_.fps);
        // Falls back to silence without a device.
        engine.GetModule<Audio>().SetBackend(platform->CreateAudio());
    }
    if (!options_.inputScript.empty()) {
        std::vector<ScriptedEvent> events;
        if (!ScriptedInput::LoadFile(options_.inputScript, events, error)) {
            std::cerr << "pelmora: bad --input-script: " << error << "\n";
            exitCode_ = 2;
            return false;
        }
        engine.input().SetBackend(std::make_unique<ScriptedInput>(std::move(events)));
    }
    options_.desktopControls = !options_.autoplay;
    if (options_.autoplay) {
        auto input = std::make_unique<ScriptedInput>();
        session_->bot = std::make_unique<AutoPlayer>(
            *input, static_cast<std::uint32_t>(options_.seed.value_or(0)), options_.ads == "fill",
            BotSkill::Named(options_.botSkill).value_or(BotSkill{}));
        engine.input().SetBackend(std::move(input));
    }

    StateReport& report = session_->report;
    report.Add("frame", [&engine] { return engine.time().frames(); });
    report.Add("time", [&engine] { return engine.time().unscaledSeconds(); });
    report.Add("fullScreen", [&engine] { return engine.config().fullScreen; });
    GameContent::Install(engine, report, options_);
    StartupPhases::Mark("first scene built");
    if (!options_.playsOut.empty() || options_.stopAfterLevels) {
        session_->plays = std::make_unique<PlayRecorder>(report);
        if (!options_.playsOut.empty() && !session_->plays->WriteTo(options_.playsOut)) {
            std::cerr << "pelmora: can't write the plays file " << options_.playsOut << "\n";
            return false;
        }
    }

    exitCode_ = 0;
    session_->stats = std::make_unique<RunStats>(!options_.stats.empty());
    session_->previousShowAt = session_->showAt = std::chrono::steady_clock::now();
    return true;
}

// Windowed frames: the real clock capped at the target frame rate (unpaced, the caller's own beat sets
// it), or for a screenshot the fixed headless step so the picture is repeatable.
bool Application::WindowedFrame(bool paced) {
    using Clock = std::chrono::steady_clock;
    Session& s = *session_;
    Engine& engine = *s.engine;
    WindowedPlatform& platform = *s.platform;
    const Options& o = options_;
    const bool shot = !o.screenshot.empty();
    if (QuitAsked(engine) || !platform.PumpEvents(engine)) return false;
    if (!paced) s.showAt = Clock::now();
    const double real = std::chrono::duration<double>(s.showAt - s.previousShowAt).count();
    s.previousShowAt = s.showAt;
    if (s.bot) s.bot->Think(engine);
    engine.Step(shot ? 1.0 / o.fps : std::max(real, 1e-6));
    if (s.plays) s.plays->FrameEnded(engine);
    if (shot && engine.time().frames() >= std::max(1, o.screenshotFrame)) {
        std::string error;
        const bool saved = platform.SaveScreenshot(o.screenshot, error);
        if (!saved) std::cerr << "pelmora: " << error << "\n";
        platform.Present(engine);
        s.stats->FrameEnded();
        if (!saved) exitCode_ = 1;
        return false;
    }
    // The first frame's cost (shader builds, the first glyphs) is start-up, not play: it is shown at
    // once, and the game's clock starts then.
    const bool first = engine.time().frames() == 1;
    if (paced && !shot && !first) {
        platform.Finish();
        s.pacer.WaitToShow();
    }
    platform.Present(engine);
    s.stats->FrameEnded();
    if (first) s.previousShowAt = s.showAt = Clock::now();
    if (o.frames && engine.time().frames() >= *o.frames) return false;
    if (o.seconds && engine.time().unscaledSeconds() >= *o.seconds) return false;
    if (paced && !shot) s.showAt = s.pacer.WaitToWork(engine.time().frameRateCap());
    return true;
}

int Application::Finish(Ending ending) {
    Engine& engine = *session_->engine;
    if (const int signal = QuitSignals::Received())
        Debug::Log(std::string("Quitting on ") + QuitSignals::Name(signal));
    engine.Quit();
    if (KeepsWindowSettings(options_)) {
        int width = 0, height = 0;
        session_->platform->GetWindowedSize(width, height);
        WindowSettings::Store(width, height, engine.config().fullScreen);
        KeyValueStore::Save();
    }
    if (SaveSystem::LastSaveFailed()) {
        std::cerr << "pelmora: the last save failed (see the log above): progress since the last good save "
                     "is not on disk\n";
        exitCode_ = 1;
    }

    if (!options_.stateOut.empty() && !WriteState(options_.stateOut, State())) {
        std::cerr << "pelmora: can't write the state file " << options_.stateOut << "\n";
        exitCode_ = 1;
    }
    if (!options_.stats.empty() && !WriteState(options_.stats, session_->stats->ToJson())) {
        std::cerr << "pelmora: can't write the stats file " << options_.stats << "\n";
        exitCode_ = 1;
    }
    Debug::LogDebug("Ran " + std::to_string(engine.time().frames()) + " frames (" +
                    std::to_string(engine.time().unscaledSeconds()) + " s)");
    // The scene's objects save nothing as they go: a process that ends here leaves them to the system.
    if (!EndsProcess(ending)) engine.Shutdown();
    KeyValueStore::Close();
    folderLock_.reset();
    return exitCode_;
}

nlohmann::json Application::State() const {
    return session_ ? session_->report.Collect() : nlohmann::json::object();
}

Engine* Application::engine() const {
    return session_ ? session_->engine.get() : nullptr;
}

}  // namespace pelmora
