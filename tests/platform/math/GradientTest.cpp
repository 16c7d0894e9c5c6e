/*
 * Checks that keys are put in time order, colours blend linearly between neighbours, the end
 * colours hold outside the keys, and a gradient without keys is white.
 */
#include "platform/math/Gradient.h"

#include <gtest/gtest.h>

namespace pelmora {
namespace {

TEST(GradientTest, BlendsBetweenNeighbouringKeysAndHoldsTheEndsBeyondThem) {
    // Keys given out of order, with a hard step at 0.75.
    const Gradient gradient({{Color{0, 0, 0, 1}, 0.75f},
                             {Color{1, 1, 1, 1}, 0.75f},
                             {Color{0, 0, 0, 1}, 0.25f},
                             {Color{0.5f, 0, 0, 1}, 0.5f}});
    // At 0.375, halfway from red 0 to 0.5, red is 0.25; at exactly 0.75 the key given first wins.
    const struct {
        float time;
        float red;
    } cases[] = {{-1.0f, 0.0f},   {0.25f, 0.0f}, {0.375f, 0.25f}, {0.5f, 0.5f},
                 {0.625f, 0.25f}, {0.75f, 0.0f}, {0.8f, 1.0f},    {2.0f, 1.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.time);
        EXPECT_NEAR(gradient.Evaluate(c.time).r, c.red, 1e-6f);
    }
    EXPECT_EQ(Gradient().Evaluate(0.5f), Color::White());
}

}  // namespace
}  // namespace pelmora
