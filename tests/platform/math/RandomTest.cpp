/*
 * Checks the random generator against a separate implementation, then checks the ranges and shapes
 * built on it. Random keeps one state shared by all callers, so each test first seeds it or sets a
 * state and depends on no other test. To reach the extreme draws without searching for a seed, a
 * helper builds a state whose next raw output is known.
 */
#include "platform/math/Random.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cstdint>

namespace pelmora {
namespace {

// The generator written out from its definition: splitmix64 on the seed gives two 64-bit words, split
// low half first into the four xorshift128 words; each draw is Marsaglia's xorshift128 step.
struct Reference {
    // Oldest word first; the last one is the latest output.
    std::array<std::uint32_t, 4> s{};

    explicit Reference(int seed) {
        // Going through 32 unsigned bits keeps a negative seed from filling the upper half: -7
        // becomes 0xFFFFFFF9, not 0xFFFFFFFFFFFFFFF9.
        std::uint64_t x = static_cast<std::uint32_t>(seed);
        for (int i = 0; i < 2; ++i) {
            x += 0x9E3779B97F4A7C15ull;
            std::uint64_t z = x;
            z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
            z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
            z ^= z >> 31;
            s[2 * i] = static_cast<std::uint32_t>(z);
            s[2 * i + 1] = static_cast<std::uint32_t>(z >> 32);
        }
    }
    std::uint32_t Next() {
        const std::uint32_t t = s[0] ^ (s[0] << 11);
        // The new array is complete before it is assigned, so every word on the right is still the
        // old one.
        s = {s[1], s[2], s[3], s[3] ^ (s[3] >> 19) ^ t ^ (t >> 8)};
        return s[3];
    }
};

// A state whose next raw output is exactly `output`: with word 0 zero the step reduces to
// w ^ (w >> 19), which w = output ^ (output >> 19) inverts.
Random::State StateWhoseNextOutputIs(std::uint32_t output) {
    Random::State state;
    // Inverting takes one step because shifting by 19 twice moves all 32 bits out. Word 1 is not
    // zero, so that an output of 0 does not give the all-zero state, which xorshift can never
    // leave.
    state.words = {0u, 1u, 0u, output ^ (output >> 19)};
    return state;
}

TEST(Random, FollowsTheWrittenOutAlgorithmForAnySeed) {
    for (int seed : {0, 42, -7, INT_MAX}) {
        Random::InitState(seed);
        Reference reference(seed);
        // Comparing the state before any draw tells a seeding error from an error in the step.
        EXPECT_EQ(Random::GetState().words, reference.s) << seed;
        for (int i = 0; i < 100; ++i)
            ASSERT_EQ(Random::NextUInt(), reference.Next()) << seed << " draw " << i;
    }
}

TEST(Random, ReseedingRepeatsTheSequence) {
    Random::InitState(1234);
    std::array<float, 8> first{};
    for (float& f : first) f = Random::Range(-5.0f, 5.0f);
    Random::InitState(1234);
    for (float f : first) EXPECT_EQ(Random::Range(-5.0f, 5.0f), f);
    Random::InitState(1235);
    EXPECT_NE(Random::Range(-5.0f, 5.0f), first[0]);
}

TEST(Random, ABorrowedSeedLeavesTheSharedSequenceUntouched) {
    Random::InitState(99);
    Random::Range(0, 1000);
    const int expectedNext = Random::Range(0, 1000);
    Random::InitState(99);
    Random::Range(0, 1000);
    // Saved after one draw, so restoring must resume mid-sequence and not merely reseed.
    const Random::State saved = Random::GetState();
    Random::InitState(555);  // a component reseeding with an object's id
    const int borrowed = Random::Range(0, 1000);
    Random::SetState(saved);
    EXPECT_EQ(Random::Range(0, 1000), expectedNext);
    Random::InitState(555);
    EXPECT_EQ(Random::Range(0, 1000), borrowed);
}

TEST(Random, IntegerRangeExcludesItsMaximumEvenAtTheTopDraw) {
    Random::SetState(StateWhoseNextOutputIs(0xFFFFFFFFu));
    // A plain remainder would fail here: 4294967295 is divisible by 3 and would give 0, while the
    // top draw must give the largest value, 2.
    EXPECT_EQ(Random::Range(0, 3), 2);
    Random::SetState(StateWhoseNextOutputIs(0u));
    EXPECT_EQ(Random::Range(0, 3), 0);
    Random::SetState(StateWhoseNextOutputIs(0xFFFFFFFFu));
    // The width of this range, 4294967295, does not fit an int, so the arithmetic must be unsigned
    // or wider.
    EXPECT_EQ(Random::Range(INT_MIN, INT_MAX), INT_MAX - 1);
    // An empty or reversed range gives its first argument.
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(5, 2), 5);
}

TEST(Random, FloatRangeIncludesBothEnds) {
    Random::SetState(StateWhoseNextOutputIs(0xFFFFFFFFu));
    // Compared exactly: the top draw must give the maximum itself, not a neighbour left by
    // rounding.
    EXPECT_EQ(Random::Range(0.1f, 0.3f), 0.3f);
    Random::SetState(StateWhoseNextOutputIs(0u));
    EXPECT_EQ(Random::Range(0.1f, 0.3f), 0.1f);
    Random::SetState(StateWhoseNextOutputIs(0xFFFFFFFFu));
    EXPECT_EQ(Random::value(), 1.0f);
    Random::SetState(StateWhoseNextOutputIs(0u));
    EXPECT_EQ(Random::value(), 0.0f);
}

TEST(Random, DrawsSpreadEvenlyOverTheirRange) {
    Random::InitState(7);
    std::array<int, 10> buckets{};
    for (int i = 0; i < 20000; ++i) {
        const int n = Random::Range(0, 10);
        // Stops the test before a bad value could index outside the buckets.
        ASSERT_GE(n, 0);
        ASSERT_LT(n, 10);
        ++buckets[static_cast<std::size_t>(n)];
    }
    // Each bucket expects 2000 with a standard deviation of about 42, so the bounds are wide, and
    // the fixed seed makes the counts repeat.
    for (int count : buckets) {
        EXPECT_GT(count, 1800);
        EXPECT_LT(count, 2200);
    }
    for (int i = 0; i < 1000; ++i) {
        const float f = Random::Range(-2.0f, 3.0f);
        ASSERT_GE(f, -2.0f);
        ASSERT_LE(f, 3.0f);
    }
}

TEST(Random, GeometricDrawsStayOnOrInsideTheUnitShapes) {
    Random::InitState(3);
    // Sums only the points inside the sphere; their mean should stray by about 0.01 per axis, well
    // under the 0.05 allowed below.
    Vector3 sum(0);
    for (int i = 0; i < 2000; ++i) {
        const Vector3 inside = Random::insideUnitSphere();
        ASSERT_LE(glm::length(inside), 1.0f + 1e-6f);
        sum += inside;
        ASSERT_NEAR(glm::length(Random::onUnitSphere()), 1.0f, 1e-5f);
        ASSERT_LE(glm::length(Random::insideUnitCircle()), 1.0f + 1e-6f);
    }
    // Centred: no axis is favoured.
    EXPECT_LT(glm::length(sum / 2000.0f), 0.05f);
}

}  // namespace
}  // namespace pelmora
