/*
 * Runs particle systems and a trail for a counted number of frames and compares counts, times and
 * positions with values worked out by hand. A default frame lasts 0.02 seconds, so a rate of 50
 * gives one particle per frame and 50 frames make one second. The systems come from one helper
 * that hands them out awake but not playing, so a test sets its fields first and then calls Play,
 * Emit or Simulate.
 */
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/TrailRenderer.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Time.h"
#include "support/TestSupport.h"

namespace {

/// Emits nothing by itself until it is set up and played.
Ref<ParticleSystem> NewSystem(const std::string& name = "effect") {
    const Ref<SceneObject> object = New<SceneObject>(name);
    // Fields set while the object is inactive are in place when it wakes, so playOnAwake = false
    // can still hold the system back. The fixed seed keeps random choices the same from run to
    // run.
    object->SetActive(false);
    const Ref<ParticleSystem> system = object->AddComponent<ParticleSystem>();
    system->playOnAwake = false;
    system->randomSeed = 5;
    object->SetActive(true);
    return system;
}

TEST(ParticleSystem, EmitsAtItsRateAndLetsParticlesDieOfAge) {
    const Ref<ParticleSystem> system = NewSystem();
    system->rateOverTime = 50.0f;
    system->startLifetime = 0.5f;
    system->duration = 2.0f;
    system->loop = false;
    system->Play();
    EXPECT_TRUE(system->isEmitting());

    // Ten frames cover 0.2 s, and 50 * 0.2 = 10 particles. At 1.0 s the ones older than 0.5 s are
    // gone, which leaves 25.
    test::RunFrames(10);
    EXPECT_EQ(system->particleCount(), 10);
    EXPECT_NEAR(system->time(), 0.2f, 1e-4f);
    test::RunFrames(40);
    EXPECT_EQ(system->particleCount(), 25) << "half a second of them is alive";
    for (const Particle& particle : system->particles())
        EXPECT_LT(particle.age, 0.5f);

    test::RunFrames(50);
    EXPECT_FALSE(system->isEmitting()) << "one that does not loop stops at its duration";
    EXPECT_TRUE(system->isPlaying()) << "while its last particles live";
    // 30 frames are 0.6 s, longer than the 0.5 s lifetime, so the last particle has died and the
    // system goes from playing to stopped by itself.
    test::RunFrames(30);
    EXPECT_EQ(system->particleCount(), 0);
    EXPECT_TRUE(system->isStopped());
}

TEST(ParticleSystem, BurstsRepeatWithEachLoop) {
    const Ref<ParticleSystem> system = NewSystem();
    system->rateOverTime = 0.0f;
    system->duration = 0.2f;
    system->startLifetime = 10.0f;
    // With loops of 0.2 s the burst falls due at 0.1, 0.3 and 0.5 s. The checks come just after,
    // at 0.12, 0.32 and 0.52 s, and the long lifetime keeps earlier particles in the count.
    system->bursts.Add({0.1f, 3});
    system->maxParticles = 7;
    system->Play();
    test::RunFrames(6);
    EXPECT_EQ(system->particleCount(), 3);
    test::RunFrames(10);
    EXPECT_EQ(system->particleCount(), 6);
    test::RunFrames(10);
    EXPECT_EQ(system->particleCount(), 7) << "the third burst fills only the room that is left";
}

TEST(ParticleSystem, FliesFromItsShapeUnderGravityInItsSpace) {
    const Ref<ParticleSystem> system = NewSystem();
    system->shape = ParticleShape::Point;
    system->startSpeed = 2.0f;
    system->gravityModifier = 1.0f;
    system->rateOverTime = 0.0f;
    system->simulationSpace = ParticleSystemSimulationSpace::World;
    system->transform().set_position({0, 10, 0});
    system->transform().set_eulerAngles({0, 90, 0});
    system->Play();
    system->Emit(1);
    // Moving the object after the launch must not drag a world-space particle along.
    system->transform().set_position({5, 5, 5});
    test::RunFrames(50);
    const Particle& particle = system->particles().front();
    // Launched along the object's forward (world x), then a second of free fall.
    EXPECT_NEAR(particle.position.x, 2.0f, 1e-3f);
    // The tolerance demands the exact parabola. Adding velocity times step after updating the
    // velocity would land about 0.1 too low over these 50 steps.
    EXPECT_NEAR(particle.position.y, 10.0f - 0.5f * 9.81f, 1e-3f);
    EXPECT_NEAR(particle.velocity.y, Physics::gravity.y, 1e-3f);
}

TEST(ParticleSystem, PausesStopsAndRunsInUnscaledTimeWhenAsked) {
    const Ref<ParticleSystem> system = NewSystem();
    system->rateOverTime = 100.0f;
    system->useUnscaledTime = true;
    system->Play();
    // Scaled time now stands still, so these ten particles (100 * 0.02 = 2 per frame) can come
    // only from unscaled time.
    Time::set_timeScale(0.0f);
    test::RunFrames(5);
    EXPECT_EQ(system->particleCount(), 10);

    system->Pause();
    test::RunFrames(5);
    EXPECT_EQ(system->particleCount(), 10);
    EXPECT_TRUE(system->isPaused());
    system->Play();
    test::RunFrames(1);
    EXPECT_EQ(system->particleCount(), 12) << "resumed, not restarted";

    system->useUnscaledTime = false;
    test::RunFrames(5);
    EXPECT_EQ(system->particleCount(), 12);
    // The time scale is shared by the whole program, so it goes back to 1 before the test ends.
    Time::set_timeScale(1.0f);
    system->Stop(true, ParticleSystemStopBehavior::StopEmittingAndClear);
    EXPECT_TRUE(system->isStopped());
    EXPECT_EQ(system->particleCount(), 0);
}

TEST(ParticleSystem, SimulatesAheadWithOrWithoutRestartingAndWithItsChildren) {
    const Ref<ParticleSystem> parent = NewSystem("parent");
    const Ref<ParticleSystem> child = NewSystem("child");
    // The child is reached through the transform hierarchy, so it must hang below its parent
    // before the first Simulate.
    child->transform().SetParent(&parent->transform(), false);
    for (const Ref<ParticleSystem>& system : {parent, child}) {
        system->rateOverTime = 10.0f;
        system->startLifetime = 100.0f;
        system->loop = false;
        system->duration = 5.0f;
    }

    parent->Simulate(1.0f);
    EXPECT_EQ(parent->particleCount(), 10);
    EXPECT_EQ(child->particleCount(), 10);
    EXPECT_TRUE(parent->isPaused());
    EXPECT_NEAR(parent->time(), 1.0f, 1e-4f);
    test::RunFrames(5);
    EXPECT_EQ(parent->particleCount(), 10) << "it stays paused";

    // The second argument leaves the child at 10, and the third goes on from 1.0 s instead of
    // starting over: 3.367 s at 10 per second makes 33 whole particles. The next call leaves the
    // third at its default, which restarts, so 0.5 s gives just 5.
    parent->Simulate(2.367f, false, false, false);
    EXPECT_EQ(parent->particleCount(), 33);
    EXPECT_EQ(child->particleCount(), 10);
    EXPECT_NEAR(parent->time(), 3.367f, 1e-4f);
    parent->Simulate(0.5f, false);
    EXPECT_EQ(parent->particleCount(), 5);

    parent->Simulate(9.0f, false, true, true);
    EXPECT_FALSE(parent->isEmitting());
    EXPECT_NEAR(parent->time(), 5.0f, 1e-4f) << "one that does not loop ends at its duration";
    EXPECT_THROW(parent->Simulate(NAN), ArgumentError);
}

TEST(TrailRenderer, RecordsWhereItsObjectWentForAsLongAsPointsLast) {
    const Ref<SceneObject> object = New<SceneObject>("comet");
    const Ref<TrailRenderer> trail = object->AddComponent<TrailRenderer>();
    trail->time = 0.1f;
    trail->minVertexDistance = 0.5f;
    for (int frame = 1; frame <= 4; ++frame) {
        object->transform().set_position({0.3f * static_cast<float>(frame), 0, 0});
        test::RunFrames(1);
    }
    // From 0.3 on, a point at least every 0.5: 0.3, 0.9.
    ASSERT_EQ(trail->positionCount(), 2);
    // The points at 0.6 and 1.2 are skipped, being only 0.3 from the last one recorded. Index 1 is
    // the newer point, so positions run from oldest to newest.
    EXPECT_EQ(trail->GetPosition(1), Vector3(0.9f, 0, 0));
    EXPECT_THROW(trail->GetPosition(2), RangeError);

    // Six frames last 0.12 s, longer than the 0.1 s a point lives. The newest point outlasts that
    // only while the trail is emitting.
    test::RunFrames(6);
    EXPECT_EQ(trail->positionCount(), 1) << "a still object keeps its latest point";
    trail->emitting = false;
    test::RunFrames(6);
    EXPECT_EQ(trail->positionCount(), 0);
    // With no points left, the bounds fall back to the object's own position.
    const Bounds bounds = trail->bounds();
    EXPECT_EQ(bounds.center, object->transform().position());
}

} // namespace
