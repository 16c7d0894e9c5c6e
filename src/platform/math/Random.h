// The process's one shared random generator: xorshift128 seeded through splitmix64, repeatable everywhere.
#pragma once

#include "platform/math/MathTypes.h"

#include <array>
#include <cstdint>

namespace pelmora {

/// Every draw of the game comes from here. The sequence depends only on the seed, never on the compiler
/// or the standard library: the step and the mapping to ranges are written out in Random.cpp.
class Random {
  public:
    /// The whole generator state; copy it out and back to draw without disturbing other users.
    struct State {
        std::array<std::uint32_t, 4> words{};
        bool operator==(const State&) const = default;
    };

    /// Restarts the sequence from seed (the process starts as if seeded with 0).
    static void InitState(int seed);
    static State GetState();
    static void SetState(const State& state);

    /// Uniform integer in [min, max); min when max <= min.
    static int Range(int min, int max);
    /// Uniform float in [min, max], both ends included.
    static float Range(float min, float max);
    /// Uniform float in [0, 1], both ends included.
    static float value();
    /// Uniform point inside (or on) the sphere of radius 1.
    static Vector3 insideUnitSphere();
    /// Uniform point inside (or on) the circle of radius 1.
    static Vector2 insideUnitCircle();
    /// Uniform direction: a point on the sphere of radius 1.
    static Vector3 onUnitSphere();
    /// The next raw 32-bit output of the generator.
    static std::uint32_t NextUInt();

    /// The state that InitState(seed) sets (pure; does not touch the shared generator).
    static State StateForSeed(int seed);
};

}  // namespace pelmora
