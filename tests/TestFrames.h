// Stepping a headless engine at the suites' fixed frame rate.
#pragma once

#include "platform/core/Engine.h"

namespace pelmora::test {

/// The suites' frame length in seconds: 60 frames a second.
inline constexpr double kFrame = 1.0 / 60.0;

/// Steps the engine through `frames` whole frames.
inline void StepFrames(Engine& engine, int frames) {
    for (int i = 0; i < frames; ++i) engine.Step(kFrame);
}

/// Steps the whole frames nearest to `seconds` (not negative).
inline void StepSeconds(Engine& engine, double seconds) {
    StepFrames(engine, static_cast<int>(seconds / kFrame + 0.5));
}

}  // namespace pelmora::test
