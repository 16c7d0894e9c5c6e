#include "app/BotSkill.h"

namespace pelmora {

// Calibrated on the shipped levels 1 to 30 with the balancing tool (see data/Levels/README.md): the share
// of pairs read right is what a player of that kind gets right, and the reaction is the gap between a
// gate coming into view and the steering that shows in the drag.
std::optional<BotSkill> BotSkill::Named(std::string_view name) {
    if (name == "best") return BotSkill{};
    if (name == "good") return BotSkill{0.15, 0.3f, 0.10, 0.05};
    if (name == "average") return BotSkill{0.3, 0.6f, 0.25, 0.15};
    if (name == "poor") return BotSkill{0.5, 0.9f, 0.40, 0.30};
    return std::nullopt;
}

}  // namespace pelmora
