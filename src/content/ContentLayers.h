// The object layers of the game scene, which probes and physics masks select by.
#pragma once

namespace pelmora {

struct ContentLayers {
    static constexpr int Gate = 8;      // gate collision shapes, seen by the player hub's gate probe
    static constexpr int Player = 9;    // the girl's shape, seen by forks and the game-end road
    static constexpr int Road = 10;     // road pieces (drawn only; nothing probes them yet)
    static constexpr int GameEnd = 11;  // the game-end road's entry volume, seen by the player hub
    static constexpr int Man = 12;      // the men on the road, the only objects the powers' search sees
    static constexpr int CharacterRender = 13;  // the interface's character render: its own camera and light

    /// What the run's camera and sun see: everything but the character render.
    static constexpr unsigned kRunMask = ~(1u << CharacterRender);

    /// The mask that sees exactly one layer.
    static constexpr int Mask(int layer) { return 1 << layer; }
};

}  // namespace pelmora
