// Simple particle effects: bursts (hits, poofs) and trails (blade streaks), drawn as camera-facing quads.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/math/MathTypes.h"

#include <cstdint>
#include <vector>

namespace pelmora {

/// One live particle, in world space.
struct Particle {
    Vector3 position{0.0f};
    Vector3 velocity{0.0f};
    float age = 0.0f;
    float lifetime = 1.0f;
};

/// The simulation runs on scaled time in every build (headless too); only drawing needs a window.
/// Particles live in world space, so a moving emitter leaves a trail; with a simulation space they are
/// carried along with that object, so only motion relative to it leaves one. Randomness comes from the
/// system's own generator (fixed seed), never from the game's shared one.
class ParticleSystem : public Component {
  public:
    struct Emission {
        /// Off: no new particles; the live ones play out.
        bool enabled = true;
        /// Particles per second while playing.
        float rateOverTime = 0.0f;
        /// Particles per world unit the emitter moves while playing (trails).
        float rateOverDistance = 0.0f;
        /// Particles emitted at once at the start of each cycle.
        int burstCount = 0;
    };

    Emission emission;
    /// Seconds of one cycle; a looping system starts a new cycle (and burst) after it.
    float duration = 1.0f;
    bool loop = false;
    bool playOnAwake = false;
    float startLifetime = 0.6f;
    float startSpeed = 3.0f;
    /// Quad size in world units at birth and at death.
    float startSize = 0.3f;
    float endSize = 0.0f;
    Color startColor = Color::White();
    Color endColor = Color{1, 1, 1, 0};
    /// Half-angle of the emission cone about the transform's forward, degrees (180: every direction).
    float coneAngle = 180.0f;
    /// Particles start this far from the emitter at most (world units).
    float shapeRadius = 0.0f;
    Vector3 gravity{0.0f};
    /// Live particles beyond this are not emitted. Storage is reserved once.
    int maxParticles = 200;
    /// Optional object the live particles move with (a body the emitter rides on); none: world space.
    Ref<GameObject> simulationSpace;

    /// Starts (or resumes) emitting; a stopped system restarts its cycle.
    void Play();
    /// Stops emitting; the live particles play out.
    void Stop();
    /// Removes every live particle.
    void Clear();
    /// Advances the simulation by seconds; restart first rewinds to time 0 and clears. Leaves the system
    /// paused (not playing), as a rewind before Play does.
    void Simulate(float seconds, bool restart = true);

    /// Emitting or still showing live particles of a played cycle.
    bool isPlaying() const { return playing_ || (!particles_.empty() && !paused_); }
    bool isEmitting() const { return playing_ && emission.enabled; }
    /// Seconds into the current cycle.
    float time() const { return time_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }

  protected:
    void Awake() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    void Advance(float dt);
    void RememberEmitter();
    void CarryWithSpace();
    void Emit(int count, const Vector3& from, const Vector3& to);
    float NextRandom();

    std::vector<Particle> particles_;
    Vector3 lastEmitterPosition_{0.0f};
    Matrix4x4 lastSpace_{1.0f};
    float time_ = 0.0f;
    float emitDebt_ = 0.0f;
    bool playing_ = false;
    bool paused_ = false;
    bool burstDone_ = false;
    std::uint32_t random_ = 0x9E3779B9u;
};

}  // namespace pelmora
