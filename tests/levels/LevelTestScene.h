// A headless game scene for level tests: a temporary data folder, stand-in templates and two road anchors.
#pragma once

#include "ExpectedLogLine.h"
#include "levels/LevelManager.h"
#include "platform/core/Engine.h"
#include "platform/storage/Paths.h"
#include "platform/math/Quat.h"
#include "platform/storage/TempFolder.h"
#include "powers/KissableDudeController.h"
#include "run/DualGateWrapper.h"
#include "run/MathGateController.h"
#include "run/MovingGateController.h"

#include <gtest/gtest.h>

#include <string>

namespace pelmora {

/// Templates "Plain", "Gate", "Pair" (two gates under a wrapper) and "Swing" (also under the game's gate
/// record names, whose numbers the level manager checks); the right road is turned and moved so placement
/// relative to each anchor shows.
class LevelTestScene : public ::testing::Test {
  protected:
    LevelTestScene() {
        previousData_ = Paths::dataPath();
        Paths::SetDataPath(data.path());
        auto& t = engine.templates();
        t.Register("Plain", []() -> GameObject& { return GameObject::Create("Plain"); });
        t.Register("Dude", []() -> GameObject& {
            GameObject& man = GameObject::Create("Dude");
            man.AddComponent<KissableDudeController>();
            return man;
        });
        t.Register("Gate", []() -> GameObject& {
            GameObject& gate = GameObject::Create("Gate");
            gate.AddComponent<MathGateController>();
            return gate;
        });
        t.Register("Swing", []() -> GameObject& {
            GameObject& gate = GameObject::Create("Swing");
            gate.AddComponent<MathGateController>();
            gate.AddComponent<MovingGateController>();
            return gate;
        });
        t.Register("Pair", []() -> GameObject& {
            GameObject& pair = GameObject::Create("Pair");
            auto& wrapper = pair.AddComponent<DualGateWrapper>();
            wrapper.leftGateController =
                &GameObject::Create("Left", &pair.transform()).AddComponent<MathGateController>();
            wrapper.rightGateController =
                &GameObject::Create("Right", &pair.transform()).AddComponent<MathGateController>();
            return pair;
        });
    }
    ~LevelTestScene() override { Paths::SetDataPath(previousData_); }

    /// Writes data/Levels/level<n>.json.
    void WriteLevel(int n, const std::string& text) {
        data.Write("Levels/level" + std::to_string(n) + ".json", text);
    }

    /// A level whose only record is a "Plain" object carrying its number, so the built record shows.
    static std::string MarkedLevel(int mark) {
        return R"({"gameObjects":[{"objectName":"Plain","integerData":)" + std::to_string(mark) + "}]}";
    }

    /// Builds the game scene's level manager; it builds its level for level 1 at creation.
    LevelManager& MakeManager(int builtInCount) {
        BuildScope build(engine);
        left = &engine.CreateGameObject("LeftRoad").transform();
        right = &engine.CreateGameObject("RightRoad").transform();
        right->SetPosition({10, 0, 5});
        right->SetRotation(Quat::Euler(0, 90, 0));
        auto& manager = engine.CreateGameObject("LevelManager").AddComponent<LevelManager>();
        manager.leftDecisionGate = left;
        manager.rightDecisionGate = right;
        // The game's gate record names too, on the stand-ins, so their numbers are checked.
        manager.GODict = {{"Plain", "Plain"},          {"Gate", "Gate"},        {"Pair", "Pair"},
                          {"Swing", "Swing"},          {"MathGate", "Gate"},    {"DualMathGate", "Pair"},
                          {"MovingMathGate", "Swing"}, {"KissableDude", "Dude"}};
        manager.originalMaxLevel = builtInCount;
        return manager;
    }

    TempFolder data;
    // These managers run without remote settings, so every level load says so.
    ExpectedLogLine noRemoteLevels{LogLevel::Error, kNoRemoteLevelsLine};
    Engine engine;
    Transform* left = nullptr;
    Transform* right = nullptr;

  private:
    std::filesystem::path previousData_;
};

}  // namespace pelmora
