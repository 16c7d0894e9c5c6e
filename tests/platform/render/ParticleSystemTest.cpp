// Particle effects simulate headless: bursts, trails, stop, rewind and the emission switch.
#include "platform/core/Engine.h"
#include "platform/render/HeadlessRenderBackend.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace pelmora {
namespace {

// Checks particle emission, ageing and stopping, and the renderer's lists, by stepping an engine
// at a fixed 60 frames per second without drawing. Since every step lasts exactly this long, the
// frame counts in the tests translate directly into particle ages and cycle times. Effects start
// idle, so a test sets the emission fields first, calls Play and then steps; particle counts are
// read only after stepping, because that is when emission happens.
constexpr double kFrame = 1.0 / 60;

// Leaves the system unplayed so that the caller decides when the burst fires. The cycle of 0.5 s
// is 30 frames, and the returned reference is valid only while the engine keeps the object.
ParticleSystem& Burst(Engine& engine, int count, float lifetime) {
    auto& p = engine.CreateGameObject("Hit").AddComponent<ParticleSystem>();
    p.emission.burstCount = count;
    p.startLifetime = lifetime;
    p.duration = 0.5f;
    return p;
}

void StepFrames(Engine& engine, int frames) {
    for (int i = 0; i < frames; ++i) engine.Step(kFrame);
}

TEST(ParticleSystems, PlayedBurstEmitsOnceAndItsParticlesDieAfterTheirLifetime) {
    Engine engine;
    ParticleSystem& p = Burst(engine, 12, 0.25f);
    StepFrames(engine, 3);
    EXPECT_EQ(p.particleCount(), 0);  // not played yet
    p.Play();
    StepFrames(engine, 1);
    EXPECT_EQ(p.particleCount(), 12);
    EXPECT_TRUE(p.isPlaying());
    // Eleven frames after Play the particles are about 0.18 s old, still under their 0.25 s
    // lifetime, so a count above 12 could only mean a second burst.
    StepFrames(engine, 10);
    EXPECT_EQ(p.particleCount(), 12);  // no second burst within the cycle
    // Now 21 frames have passed, or 0.35 s, beyond the lifetime but still inside the 0.5 s cycle.
    // The 20 frames after that carry the system past the end of the cycle.
    StepFrames(engine, 10);
    EXPECT_EQ(p.particleCount(), 0);
    StepFrames(engine, 20);
    EXPECT_FALSE(p.isPlaying());  // a non-looping cycle ends
}

TEST(ParticleSystems, RewindToZeroThenPlayRepeatsTheBurst) {
    Engine engine;
    ParticleSystem& p = Burst(engine, 5, 1.0f);
    p.Play();
    StepFrames(engine, 5);
    ASSERT_EQ(p.particleCount(), 5);
    // With a lifetime of 1 s the particles would still be alive, so it is the rewind that removes
    // them. It also stops playback, which is why the effect needs another Play before it bursts
    // again.
    p.Simulate(0.0f);
    EXPECT_EQ(p.particleCount(), 0);
    EXPECT_EQ(p.time(), 0.0f);
    EXPECT_FALSE(p.isPlaying());
    StepFrames(engine, 3);
    EXPECT_EQ(p.particleCount(), 0);  // rewound, not playing
    p.Play();
    StepFrames(engine, 1);
    EXPECT_EQ(p.particleCount(), 5);
}

TEST(ParticleSystems, TrailEmitsOverDistanceOnlyWhileEmissionIsOnAndLiveParticlesPlayOut) {
    Engine engine;
    auto& trail = engine.CreateGameObject("Trail").AddComponent<ParticleSystem>();
    trail.emission.rateOverDistance = 10.0f;  // one per 0.1 units
    trail.startLifetime = 0.5f;
    trail.startSpeed = 0.0f;
    trail.loop = true;
    trail.Play();
    // Moving 0.1 units per frame at 10 particles per unit gives one particle a frame. Six frames
    // are only 0.1 s, so none has expired when they are counted.
    for (int i = 0; i < 6; ++i) {
        trail.transform().Translate({0, 0, 0.1f});
        engine.Step(kFrame);
    }
    EXPECT_EQ(trail.particleCount(), 6);
    // Particles stay where they were born: a streak behind the emitter.
    EXPECT_LT(trail.particles().front().position.z, trail.transform().position().z);
    trail.emission.enabled = false;
    // This jump of one unit would add ten particles if distance were still being counted.
    trail.transform().Translate({0, 0, 1});
    engine.Step(kFrame);
    EXPECT_EQ(trail.particleCount(), 6);
    // Forty frames are 0.67 s, longer than the 0.5 s lifetime, so even the youngest particle is
    // gone.
    StepFrames(engine, 40);
    EXPECT_EQ(trail.particleCount(), 0);
    EXPECT_TRUE(trail.isPlaying());  // still playing, just not emitting
    trail.Stop();
    EXPECT_FALSE(trail.isPlaying());
}

// A hand swinging sideways while her body runs forward fast: only the swing may show as a streak.
TEST(ParticleSystems, ATrailCarriedByItsSimulationSpaceStreaksOnlyWithTheSwing) {
    Engine engine;
    GameObject& body = engine.CreateGameObject("Body");
    auto& trail = engine.CreateGameObject("Tip", &body.transform()).AddComponent<ParticleSystem>();
    trail.emission.rateOverDistance = 10.0f;
    trail.startLifetime = 0.5f;
    trail.startSpeed = 0.0f;
    trail.loop = true;
    // Distance is measured relative to this object, and live particles are carried along with it.
    // In world space the body's 0.5 units a frame would emit about five particles a frame instead
    // of one.
    trail.simulationSpace = Ref<GameObject>(body);
    trail.Play();
    for (int i = 0; i < 6; ++i) {
        body.transform().Translate({0, 0, 0.5f});
        trail.transform().Translate({0.1f, 0, 0});
        engine.Step(kFrame);
    }
    EXPECT_EQ(trail.particleCount(), 6) << "running forward emits nothing";
    float lagBehind = 0.0f, pastTheTip = 0.0f;
    for (const Particle& p : trail.particles()) {
        // Both maxima start at zero, so only a particle behind the body, or beyond the tip in the
        // direction of the swing, can raise them. A particle left on the road by the first frame
        // would lag by 2.5 units.
        lagBehind = std::max(lagBehind, body.transform().position().z - p.position.z);
        pastTheTip = std::max(pastTheTip, p.position.x - trail.transform().position().x);
    }
    EXPECT_LT(lagBehind, 1e-4f) << "left behind on the road";
    EXPECT_LT(pastTheTip, 1e-4f) << "the streak lies along the swing, behind the tip";
}

TEST(ParticleSystems, StopEndsEmissionButLetsLiveParticlesFinish) {
    Engine engine;
    auto& p = engine.CreateGameObject("Smoke").AddComponent<ParticleSystem>();
    p.emission.rateOverTime = 60.0f;
    p.startLifetime = 0.2f;
    p.loop = true;
    // At one particle a frame and a life of 12 frames, about 12 would be alive at once, so the cap
    // of 8 is what limits the count.
    p.maxParticles = 8;
    p.Play();
    StepFrames(engine, 30);
    EXPECT_EQ(p.particleCount(), 8);  // capped
    p.Stop();
    EXPECT_FALSE(p.isEmitting());
    // Two frames are too short for all the particles to reach 0.2 s, so some must remain. Twenty
    // more take every one past it.
    StepFrames(engine, 2);
    EXPECT_GT(p.particleCount(), 0);
    StepFrames(engine, 20);
    EXPECT_EQ(p.particleCount(), 0);
    // Clear is called here with no particles left, to cover the empty case.
    p.Clear();
}

TEST(HeadlessRenderer, DrawsNothingAndKeepsOnlyTheDrawableLists) {
    Engine engine;
    Renderer& renderer = engine.GetModule<Renderer>();
    EXPECT_FALSE(renderer.backend().drawsFrames());
    GameObject& go = engine.CreateGameObject("Box");
    go.AddComponent<MeshRenderer>(PrimitiveType::Box, nullptr);
    StepFrames(engine, 3);
    EXPECT_EQ(renderer.drawnFrames(), 0);
    EXPECT_EQ(renderer.meshRenderers().size(), 1u);
    // List membership follows the active state at once, with no step in between.
    go.SetActive(false);
    EXPECT_TRUE(renderer.meshRenderers().empty());
    // The object is made active again so that the renderer is back in the list; otherwise the
    // final check would pass without the destruction removing anything.
    go.SetActive(true);
    engine.Destroy(go);
    engine.Step(kFrame);
    EXPECT_TRUE(renderer.meshRenderers().empty());
}

}  // namespace
}  // namespace pelmora
