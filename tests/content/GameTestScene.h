// The real game in a headless engine for behaviour tests: its own data folder, settings store and
// captured service reports, scripted pointer and keys, frames stepped at 60 per second.
#pragma once

#include "content/GameOptions.h"
#include "content/StateReport.h"
#include "content/GameContent.h"
#include "platform/core/Engine.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/storage/Paths.h"
#include "platform/storage/TempFolder.h"
#include "platform/headless/ScriptedInput.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "services/EventsLog.h"
#include "services/OutsideServices.h"

#include "ExpectedLogLine.h"
#include "TestFrames.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace pelmora {

class GameTestScene {
  public:
    GameTestScene() : engine(EngineConfig{540, 960}) {
        auto scripted = std::make_unique<ScriptedInput>();
        input = scripted.get();
        engine.input().SetBackend(std::move(scripted));
        Paths::SetPersistentDataPath(folder.path());
        KeyValueStore::Open(folder / "prefs.sqlite");
    }
    ~GameTestScene() {
        engine.Shutdown();
        KeyValueStore::Close();
        OutsideServices::Reset();
    }

    /// Installs the game (first scene loaded at once); remote settings from `remoteConfig` JSON when given.
    void Start(const nlohmann::json& remoteConfig = nullptr) {
        GameOptions options;
        if (!remoteConfig.is_null())
            options.remoteConfig = folder.Write("remote.json", remoteConfig.dump()).string();
        options.eventsOut = (folder / "events.jsonl").string();
        if (remoteConfig.is_null() || !remoteConfig.contains("Levels_1_3"))
            noRemoteLevels_.emplace(LogLevel::Error, kNoRemoteLevelsLine);
        GameContent::Install(engine, report, options);
        OutsideServices::Events().SetCapture(true);
    }
    void Step(int frames = 1) { test::StepFrames(engine, frames); }
    void StepSeconds(double seconds) { test::StepSeconds(engine, seconds); }
    /// Start plus the frames until the main menu of the first level is up.
    void StartToMenu(const nlohmann::json& remoteConfig = nullptr) {
        Start(remoteConfig);
        Step(5);
    }
    /// A press and release at the window point on the next two frames.
    void Tap(const Vector2& point) {
        const double t = NextFrameTime();
        input->Push({t, ScriptedEvent::Type::Down, point, KeyCode::None});
        input->Push({t + 1.0 / 60.0, ScriptedEvent::Type::Up, point, KeyCode::None});
        Step(3);
    }
    /// Taps the middle of the named button as laid out on screen now.
    void TapButton(const std::string& name) {
        engine.GetModule<UiSystem>().LayoutAll();
        GameObject* object = GameObject::Find(name);
        ASSERT_NE(object, nullptr) << name;
        const ScreenRect r = object->GetComponent<RectTransform>()->GetScreenRect();
        Tap({r.x + r.width * 0.5f, r.y + r.height * 0.5f});
    }
    void Press(KeyCode key) {
        input->Push({NextFrameTime(), ScriptedEvent::Type::Key, Vector2(0.0f), key});
        Step(2);
    }
    double NextFrameTime() { return engine.time().unscaledSeconds() + 1.0 / 60.0; }
    /// Reports of one service (and kind, when given) captured since Start.
    std::vector<nlohmann::json> Reports(const std::string& service, const std::string& kind = "") const {
        std::vector<nlohmann::json> out;
        for (const auto& r : OutsideServices::Events().captured()) {
            if (r["service"] == service && (kind.empty() || r["kind"] == kind)) out.push_back(r);
        }
        return out;
    }

    TempFolder folder;
    Engine engine;
    ScriptedInput* input = nullptr;
    StateReport report;

  private:
    // Without a remote level list every level load says so; the tests of that path assert it.
    std::optional<ExpectedLogLine> noRemoteLevels_;
};

}  // namespace pelmora
