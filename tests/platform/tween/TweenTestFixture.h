// Shared set-up of the tween tests: a headless engine stepped at 60 frames per second.
#pragma once

#include "platform/core/Engine.h"
#include "platform/tween/Tweens.h"

#include "TestFrames.h"

#include <gtest/gtest.h>

namespace pelmora {

class TweenTest : public ::testing::Test {
  protected:
    static constexpr double kFrame = test::kFrame;

    /// Steps whole frames covering the given seconds.
    void Run(double seconds) { test::StepSeconds(engine, seconds); }

    TweenManager& tweens() { return engine.GetModule<TweenManager>(); }

    /// A linear 0 -> 1 value tween over seconds writing into value (no target: the float outlives it).
    TweenPtr LinearValue(float& value, float seconds) {
        float* v = &value;
        return Tweens::To<float>(
                   nullptr, [v] { return *v; }, [v](const float& x) { *v = x; }, 1.0f, seconds)
            ->SetEase(Ease::Linear);
    }

    Engine engine;
};

}  // namespace pelmora
