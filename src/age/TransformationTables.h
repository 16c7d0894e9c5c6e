// The transformation tables of the app's run, shared by every reader of the thresholds.
#pragma once

#include "platform/core/EngineModule.h"

#include <memory>

namespace pelmora {

class Engine;
class TransformationTable;

/// Read once, on first use, from the shipped resource "transformationThresholds" (the normal table, and
/// its member "gameEndUnlocked"); from then on the girl, the year bar, the player hub and the character
/// renders all hold these very tables, so the remote override of the thresholds reaches every one of
/// them and lasts for the rest of the run. One per engine: the run of the app.
class TransformationTables : public EngineModule {
  public:
    explicit TransformationTables(Engine& engine);

    /// The tables of the current engine.
    static TransformationTables& Current();

    const std::shared_ptr<TransformationTable> transformationTable;   ///< the normal table
    const std::shared_ptr<TransformationTable> gameEndUnlockedTable;  ///< once her game-end clothes are won
};

}  // namespace pelmora
