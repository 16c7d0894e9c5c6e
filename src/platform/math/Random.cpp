// The shared random generator.
#include "platform/math/Random.h"

#include <algorithm>
#include <cmath>

namespace pelmora {
namespace {

constexpr std::uint64_t SplitMix64(std::uint64_t& x) {
    x += 0x9E3779B97F4A7C15ull;
    std::uint64_t z = x;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

Random::State& Shared() {
    static Random::State state = Random::StateForSeed(0);
    return state;
}

// 23 random bits, enough to fill a float's mantissa evenly over [0, 1].
constexpr std::uint32_t kUnitSteps = (1u << 23) - 1u;

// One coordinate in [-1, 1]. Callers draw coordinates in separate statements: the order in which a
// constructor's arguments are evaluated differs between compilers.
float Signed() {
    return Random::Range(-1.0f, 1.0f);
}

}  // namespace

Random::State Random::StateForSeed(int seed) {
    std::uint64_t x = static_cast<std::uint32_t>(seed);
    const std::uint64_t a = SplitMix64(x);
    const std::uint64_t b = SplitMix64(x);
    State state;
    state.words = {static_cast<std::uint32_t>(a), static_cast<std::uint32_t>(a >> 32),
                   static_cast<std::uint32_t>(b), static_cast<std::uint32_t>(b >> 32)};
    // xorshift never leaves the all-zero state; splitmix practically never yields it, but be sure.
    if (state.words == std::array<std::uint32_t, 4>{}) state.words[0] = 1u;
    return state;
}

void Random::InitState(int seed) {
    Shared() = StateForSeed(seed);
}

Random::State Random::GetState() {
    return Shared();
}

void Random::SetState(const State& state) {
    Shared() = state;
    if (Shared().words == std::array<std::uint32_t, 4>{}) Shared().words[0] = 1u;
}

std::uint32_t Random::NextUInt() {
    auto& s = Shared().words;
    std::uint32_t t = s[0] ^ (s[0] << 11);
    s[0] = s[1];
    s[1] = s[2];
    s[2] = s[3];
    s[3] = s[3] ^ (s[3] >> 19) ^ t ^ (t >> 8);
    return s[3];
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    const auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    // Multiply-shift maps 32 bits onto the span without the modulo's preference for small values.
    const std::uint64_t offset = (static_cast<std::uint64_t>(NextUInt()) * span) >> 32;
    return static_cast<int>(static_cast<std::int64_t>(min) + static_cast<std::int64_t>(offset));
}

float Random::value() {
    return static_cast<float>(NextUInt() >> 9) / static_cast<float>(kUnitSteps);
}

float Random::Range(float min, float max) {
    const float t = value();
    // Written as a blend of the two ends so t = 0 and t = 1 give min and max exactly.
    const float result = min * (1.0f - t) + max * t;
    return std::clamp(result, std::min(min, max), std::max(min, max));
}

Vector3 Random::insideUnitSphere() {
    for (;;) {
        const float x = Signed();
        const float y = Signed();
        const float z = Signed();
        const Vector3 p(x, y, z);
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

Vector2 Random::insideUnitCircle() {
    for (;;) {
        const float x = Signed();
        const float y = Signed();
        const Vector2 p(x, y);
        if (glm::dot(p, p) <= 1.0f) return p;
    }
}

Vector3 Random::onUnitSphere() {
    for (;;) {
        const Vector3 p = insideUnitSphere();
        const float squared = glm::dot(p, p);
        if (squared > 1e-6f) return p / std::sqrt(squared);
    }
}

}  // namespace pelmora
