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
    static int frameCount();
    /// Frame rate the windowed loop caps at (-1: uncapped).
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);

    // The same clock read from its engine, for the engine's own parts and the program that drives it.
    /// Unscaled seconds since start, exact over long runs.
    double unscaledSeconds() const { return unscaledTime_; }
    /// Scaled seconds since start, exact over long runs.
    double scaledSeconds() const { return time_; }
    /// Scaled seconds of this frame, outside the fixed steps too.
    float scaledFrameTime() const { return deltaTime_; }
    float unscaledFrameTime() const { return unscaledDeltaTime_; }
    /// Frames stepped so far; the first frame is 1.
    int frames() const { return frameCount_; }
    /// How far scaled time has run into the next fixed step, 0 to 1.
    float fixedStepFraction() const;
    int frameRateCap() const { return targetFrameRate_; }
    void SetFrameRateCap(int fps) { targetFrameRate_ = fps; }

  private:
    friend class Engine;  // the only writer: it advances the clock once a frame and runs the fixed steps

    void Advance(double unscaledDelta);
    /// Takes one fixed step out of the scaled time gathered so far; false when less than a step is left.
    bool BeginFixedStep();
    void EndFixedStep() { inFixedStep_ = false; }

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
