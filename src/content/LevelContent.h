// Scene data of the levels subsystem: the level templates by record name, the pools, and the managers.
#pragma once

#include "content/GateTemplates.h"

#include "levels/LevelData.h"
#include "levels/LevelRecordNames.h"

#include <string_view>

namespace pelmora {

class Engine;
class LevelManager;

/// What a game editor would hold for levels, pools and upgrades.
class LevelContent {
  public:
    // Record names of the level files; each maps onto the engine template of the same name.
    static constexpr std::string_view kRoad = GateTemplates::kRoad;
    static constexpr std::string_view kMathGate = GateTemplates::kMathGate;
    static constexpr std::string_view kDualMathGate = GateTemplates::kDualMathGate;
    static constexpr std::string_view kMovingMathGate = GateTemplates::kMovingMathGate;
    static constexpr std::string_view kKissableDude = LevelRecordNames::kKissableDude;
    static constexpr std::string_view kGameEndRoad = LevelRecordNames::kGameEndRoad;

    /// Number of built-in level files (data/Levels/level0.json ... level29.json).
    static constexpr int kBuiltInLevelCount = 30;

    /// Every record name a level may use, with the template it copies.
    static NameToGo TemplateDictionary();
    /// Registers the pooled templates (money stack, puff and hit effects).
    static void RegisterTemplates(Engine& engine);
    /// The first scene's share: the object pooler and the upgrade manager.
    static void AddToFirstScene(Engine& engine);
    /// The game scene's share: the two road anchors and the level manager (which builds on creation).
    static LevelManager& AddToDevScene(Engine& engine);
};

}  // namespace pelmora
