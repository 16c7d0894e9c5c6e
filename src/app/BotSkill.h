// How well the --autoplay bot plays: the best player never errs; lower skills react late, aim loosely
// and sometimes choose the wrong gate.
#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace pelmora {

struct BotSkill {
    /// Mean seconds between a new gate, man or door coming into its view and its finger answering.
    double reactionSeconds = 0.0;
    /// Half the spread of its aim, in world units sideways (drawn evenly).
    float aimNoise = 0.0f;
    /// Share of gate pairs it misreads, taking the gate that gives fewer years.
    double misreadPairs = 0.0;
    /// Share of single gates that lower the years which it runs through instead of round.
    double badSingles = 0.0;

    /// The best player: none of the errors above, so it plays exactly as the bot always has.
    bool Flawless() const {
        return reactionSeconds == 0.0 && aimNoise == 0.0f && misreadPairs == 0.0 && badSingles == 0.0;
    }

    static constexpr std::array<std::string_view, 4> kNames = {"best", "good", "average", "poor"};
    /// The skill of that name, or nothing for an unknown name.
    static std::optional<BotSkill> Named(std::string_view name);
};

}  // namespace pelmora
