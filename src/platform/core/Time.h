// Frame timing: scaled and unscaled frame time, time scale, the fixed physics step.
#pragma once

namespace pelmora {

/// Time of the current engine. Read through the static accessors, which the game code uses everywhere.
class Time {
  public:
    /// Scaled seconds of this frame; inside FixedUpdate, the fixed step.
    static float deltaTime();
    static float unscaledDeltaTime();
    /// A running average of the recent (clamped) frame times, times the time scale: 0 at time scale 0.
    static float smoothDeltaTime();
    static float timeScale();
    /// 0 freezes everything timed on scaled time (tweens, waits, fixed steps).
    static void SetTimeScale(float scale);
    /// Scaled seconds since start.
    static float time();
    static float unscaledTime();
    static float fixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);
    static int frameCount();
    /// Frame rate the windowed loop caps at (-1: uncapped).
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);

    // The clock state, owned by the engine.
    double time_ = 0.0;
    double unscaledTime_ = 0.0;
    double fixedAccumulator_ = 0.0;
    float deltaTime_ = 0.0f;
    float unscaledDeltaTime_ = 0.0f;
    float smoothFrameTime_ = 1.0f / 60.0f;  // unscaled, clamped like deltaTime
    float timeScale_ = 1.0f;
    float fixedDeltaTime_ = 0.02f;
    float maximumDeltaTime_ = 1.0f / 3.0f;
    int frameCount_ = 0;
    int targetFrameRate_ = 60;
    bool inFixedStep_ = false;
};

}  // namespace pelmora
