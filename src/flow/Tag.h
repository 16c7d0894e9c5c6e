// The object tags by which the game finds and classifies scene objects.
#pragma once

namespace pelmora {

struct Tag {
    static constexpr const char* PLAYER = "Player";
    static constexpr const char* MATH_GATE = "MathGate";
    static constexpr const char* DOLLAR_UI = "DollarUI";
    static constexpr const char* GAME_END = "GameEnd";
    static constexpr const char* CLAIM_RENDER = "ClaimRender";
};

}  // namespace pelmora
