// Particle simulation: ageing, motion, bursts at cycle start, emission over time and over distance.
#include "platform/render/ParticleSystem.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/render/Renderer.h"

#include <algorithm>
#include <cmath>

namespace pelmora {
namespace {
// Long rewinds are simulated in slices so that fast particles still follow their curves.
constexpr float kMaxSimulationSlice = 1.0f / 30.0f;
}  // namespace

void ParticleSystem::Awake() {
    // A negative maxParticles would turn into a huge size_t.
    particles_.reserve(static_cast<size_t>(std::max(0, maxParticles)));
    RememberEmitter();
    if (playOnAwake) Play();
}

void ParticleSystem::Update() {
    Advance(Time::deltaTime());
}

void ParticleSystem::OnEnable() {
    engine().GetModule<Renderer>().Register(*this);
}
void ParticleSystem::OnDisable() {
    engine().GetModule<Renderer>().Unregister(*this);
}

void ParticleSystem::Play() {
    // Only a one-shot that ran to its end starts over with a new burst; one stopped midway goes on
    // from time_.
    if (!playing_ && !loop && time_ >= duration) {
        time_ = 0.0f;
        burstDone_ = false;
    }
    // The emitter may have moved while idle; without this, rateOverDistance would fill that whole
    // gap with particles.
    if (!playing_) RememberEmitter();
    playing_ = true;
    paused_ = false;
}

void ParticleSystem::Stop() {
    // Leaves paused_ alone, so Advance goes on ageing and moving the live particles.
    playing_ = false;
}

void ParticleSystem::Clear() {
    particles_.clear();
}

void ParticleSystem::Simulate(float seconds, bool restart) {
    if (restart) {
        Clear();
        time_ = 0.0f;
        emitDebt_ = 0.0f;
        burstDone_ = false;
        RememberEmitter();
    }
    // Advance returns at once while paused, so this must come before the loop.
    paused_ = false;
    playing_ = true;
    // 0.05 s runs as one slice of 1/30 s and one of about 0.0167 s. Zero seconds runs none, so not
    // even the burst appears.
    for (float left = std::max(0.0f, seconds); left > 0.0f; left -= kMaxSimulationSlice) {
        Advance(std::min(left, kMaxSimulationSlice));
    }
    playing_ = false;
    paused_ = true;
}

void ParticleSystem::RememberEmitter() {
    lastEmitterPosition_ = transform().position();
    if (GameObject* space = simulationSpace.Get()) lastSpace_ = space->transform().localToWorldMatrix();
}

// Moves everything alive by how far the space moved since the last step, so it rides along.
void ParticleSystem::CarryWithSpace() {
    GameObject* space = simulationSpace.Get();
    if (!space) return;
    const Matrix4x4 now = space->transform().localToWorldMatrix();
    // Undoes the old pose, then applies the new one: if the space slides from x 2 to x 5, a
    // particle at 3 goes to 6.
    const Matrix4x4 carry = now * glm::inverse(lastSpace_);
    lastSpace_ = now;
    // Dropping the translation lets velocities turn with the space without being shifted.
    const glm::mat3 turn(carry);
    for (Particle& p : particles_) {
        p.position = Vector3(carry * Vector4(p.position, 1.0f));
        p.velocity = turn * p.velocity;
    }
    // Carried as well, so an emitter riding on the space covers no distance of its own and leaves
    // no trail.
    lastEmitterPosition_ = Vector3(carry * Vector4(lastEmitterPosition_, 1.0f));
}

void ParticleSystem::Advance(float dt) {
    if (paused_) return;
    CarryWithSpace();
    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // The last particle fills the gap and i stays, so that one is aged next. Order in the
            // list is not kept.
            p = particles_.back();
            particles_.pop_back();
            continue;
        }
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
        ++i;
    }
    // Comes after the ageing loop so that live particles play out once emission has stopped.
    if (!playing_) return;
    const Vector3 position = transform().position();
    if (emission.enabled) {
        if (!burstDone_) Emit(emission.burstCount, position, position);
        // The fraction left over carries to the next step: 10 per second over 0.016 s plus a debt
        // of 0.9 makes 1.06, so one particle is emitted and 0.06 kept.
        const float wanted = emission.rateOverTime * dt +
                             emission.rateOverDistance * glm::length(position - lastEmitterPosition_) +
                             emitDebt_;
        const int count = static_cast<int>(std::floor(wanted));
        emitDebt_ = wanted - static_cast<float>(count);
        Emit(count, lastEmitterPosition_, position);
    }
    // Set even with emission off, so switching it on mid-cycle brings no burst before the next
    // cycle.
    burstDone_ = true;
    lastEmitterPosition_ = position;
    time_ += dt;
    if (time_ < duration) return;
    // A zero duration ends like a one-shot, since fmod by zero gives NaN. Otherwise the overshoot
    // carries over: 1.03 with duration 1 restarts at 0.03.
    if (loop && duration > 0.0f) {
        time_ = std::fmod(time_, duration);
        burstDone_ = false;
    } else {
        time_ = duration;
        playing_ = false;
    }
}

void ParticleSystem::Emit(int count, const Vector3& from, const Vector3& to) {
    const Quaternion rotation = transform().rotation();
    // 180 degrees gives -1, which covers the full sphere; 0 gives 1, so every direction is
    // straight ahead.
    const float cosMax = std::cos(glm::radians(std::clamp(coneAngle, 0.0f, 180.0f)));
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
        // Uniform over the spherical cap around forward.
        const float cosTheta = 1.0f - NextRandom() * (1.0f - cosMax);
        const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
        const float phi = NextRandom() * 6.2831853f;
        const Vector3 direction =
            rotation * Vector3(sinTheta * std::cos(phi), sinTheta * std::sin(phi), cosTheta);
        // Spreads a step's particles along the path: four sit at 0, 0.25, 0.5 and 0.75, leaving
        // the end point to the next step. A single one goes to the end.
        const float along = count > 1 ? static_cast<float>(i) / static_cast<float>(count) : 1.0f;
        Particle p;
        p.position = from + (to - from) * along + direction * (shapeRadius * NextRandom());
        p.velocity = direction * startSpeed;
        p.lifetime = std::max(1e-3f, startLifetime);
        particles_.push_back(p);
    }
}

float ParticleSystem::NextRandom() {
    // xorshift32: cheap, deterministic and independent of the game's shared generator.
    random_ ^= random_ << 13;
    random_ ^= random_ >> 17;
    random_ ^= random_ << 5;
    // The top 24 bits fit a float exactly, so the result stays from 0 up to but not including 1.
    return static_cast<float>(random_ >> 8) / 16777216.0f;
}

}  // namespace pelmora
