/*
 * Steps a new engine by a sixtieth of a second and expects one frame.
 */
#include "platform/Engine.h"

#include <gtest/gtest.h>

namespace pelmora {
namespace {

TEST(EngineLifecycle, AStepAdvancesTheFrameCount) {
    Engine engine;
    engine.Step(1.0f / 60.0f);
    EXPECT_EQ(engine.time().frameCount_, 1);
}

}  // namespace
}  // namespace pelmora
