// Shared set-up of the tween tests: a headless engine stepped at 60 frames per second.
#pragma once

#include "platform/Engine.h"
#include "platform/tween/Tweens.h"

#include <gtest/gtest.h>

#include <cmath>

namespace pelmora {

class TweenTest : public ::testing::Test {
  protected:
    static constexpr double kFrame = 1.0 / 60.0;

    /// Steps whole frames covering the given seconds.
    void Run(double seconds) {
        const int frames = static_cast<int>(std::lround(seconds / kFrame));
        for (int i = 0; i < frames; ++i) engine.Step(kFrame);
    }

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
