/*
 * Advances particles in time and emits new ones, either frame by frame through `Tick` or ahead of
 * time through `Simulate`. Both end in `Step`, which moves the living particles, applies the
 * vortex, drops the expired and then runs the emitter. The emitter cuts the step at loop ends and
 * gives each new particle the age it has already reached by the end of the step, so emission does
 * not bunch up at frame boundaries. The playback state decides whether `Tick` does anything, while
 * `m_emitting` separately tells whether new particles are due.
 */
#include "engine/particles/ParticleSystem.h"

#include "engine/math/Random.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/particles/VortexAffector.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Frame.h"
#include "engine/scene/Roster.h"
#include "engine/scene/Time.h"

namespace {

using Systems = frame::Roster<ParticleSystem>;

constexpr float kShortestDuration = 0.01f;
/// These bound the work of one call, however far ahead it goes.
constexpr int kMaxSteps = 1000;
constexpr int kMaxLoopsAStep = 1000;
/// Frame times are floats, so fifty steps of 0.02 fall just short of a second, and ten of them earn 9.99999 particles
/// at 50 a second. Ends and counts are taken with this much to spare.
constexpr double kRoundingAllowance = 1.0 + 1e-6;

const frame::System kTick(frame::Phase::LateUpdate, "particles",
                          [] { Systems::ForEach([](ParticleSystem& system) { system.Tick(); }); });

/// The start of a particle in the system's own space.
Ray Launch(const ParticleSystem& system, math::RandomStream& random) {
    switch (system.shape) {
    case ParticleShape::Cone: {
        const Vector2 disc = random.InsideUnitCircle();
        const Vector3 outward(disc.x, disc.y, 0.0f);
        const float angle = system.shapeAngle * Mathf::Deg2Rad;
        // The tilt grows with the distance from the axis. At 25 degrees a rim particle heads about
        // 0.42 outward for 0.91 forward, and one from the centre goes straight along z.
        return {outward * system.shapeRadius, outward * Mathf::Sin(angle) + Vector3::forward * Mathf::Cos(angle)};
    }
    case ParticleShape::Sphere: {
        const Vector3 outward = random.InsideUnitSphere();
        return {outward * system.shapeRadius, outward};
    }
    case ParticleShape::Box: {
        const Vector3 place{random.Range(-0.5f, 0.5f), random.Range(-0.5f, 0.5f), random.Range(-0.5f, 0.5f)};
        return {Vector3::Scale(place, system.shapeSize), Vector3::forward};
    }
    default:
        return {Vector3::zero, Vector3::forward};
    }
}

/// Exact for a constant acceleration, so the step's length does not change the way.
void Fly(Particle& particle, Vector3 acceleration, float seconds) {
    // The position needs the velocity from before the step, so it is updated first. From rest at
    // -10 for one second this gives -5, and two half steps give -1.25 and -3.75, the same sum.
    particle.position += (particle.velocity + acceleration * (0.5f * seconds)) * seconds;
    particle.velocity += acceleration * seconds;
    particle.age += seconds;
}

} // namespace

void ParticleSystem::Play(bool withChildren) {
    for (const Ref<ParticleSystem>& system : Family(withChildren)) {
        if (!system->isActiveAndEnabled())
            continue;
        // A paused system keeps its clock, and one paused after `Stop` just finishes its
        // particles. A restart leaves particles from the previous run alive.
        if (!system->isPaused() && !system->isEmitting())
            system->Restart();
        system->m_state = State::Playing;
        system->m_simulated = false;
    }
}

void ParticleSystem::Pause(bool withChildren) {
    for (const Ref<ParticleSystem>& system : Family(withChildren)) {
        // `isPlaying` also holds for a system that `Simulate` left paused; clearing `m_simulated`
        // below turns that into an ordinary pause.
        if (system->isPlaying())
            system->m_state = State::Paused;
        system->m_simulated = false;
    }
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
    for (const Ref<ParticleSystem>& system : Family(withChildren)) {
        system->m_emitting = false;
        system->m_simulated = false;
        if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear)
            system->m_particles.clear();
        // Remaining particles need `Tick` to age them, so the state stays Playing until they are
        // gone, even if the system was paused before.
        system->m_state = system->m_particles.empty() ? State::Stopped : State::Playing;
    }
}

void ParticleSystem::Clear(bool withChildren) {
    for (const Ref<ParticleSystem>& system : Family(withChildren))
        system->m_particles.clear();
}

void ParticleSystem::Simulate(float seconds, bool withChildren, bool restart, bool fixedTimeStep) {
    // The step count is derived from this value by a conversion to int, which has no meaning for
    // infinity or NaN.
    if (!std::isfinite(seconds))
        throw ArgumentError("ParticleSystem.Simulate: the time is not finite");
    for (const Ref<ParticleSystem>& system : Family(withChildren))
        system->RunAhead(seconds, restart, fixedTimeStep);
}

void ParticleSystem::Emit(int count) {
    // `Room` is read once, before the first spawn, and a negative count or a full system simply
    // skips the loop.
    for (int left = std::min(count, Room()); left > 0; --left)
        Spawn(0.0f);
    // Wakes a stopped system so that its particles move and expire. `m_emitting` stays off, so
    // neither the rate nor the bursts start.
    if (isStopped() && !m_particles.empty())
        m_state = State::Playing;
}

void ParticleSystem::Tick() {
    if (m_state != State::Playing)
        return;
    Step(useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
    if (IsSpent())
        m_state = State::Stopped;
}

void ParticleSystem::Awake() {
    gameObject().GetOrAddComponent<ParticleSystemRenderer>();
}

void ParticleSystem::OnEnable() {
    Systems::Join(*this);
    if (playOnAwake)
        Play(false);
}

void ParticleSystem::OnDisable() {
    Systems::Leave(*this);
    Stop(false, ParticleSystemStopBehavior::StopEmittingAndClear);
    // Makes a later `Simulate` without a restart begin a fresh run instead of continuing this one.
    m_hasRun = false;
}

std::vector<Ref<ParticleSystem>> ParticleSystem::Family(bool withChildren) {
    // On an inactive object the call acts on this system alone.
    if (withChildren && gameObject().activeInHierarchy())
        return gameObject().GetComponentsInChildren<ParticleSystem>();
    return {this};
}

void ParticleSystem::Restart() {
    // A nonzero seed repeats the same sequence on each run.
    m_random = math::RandomStream(static_cast<uint32_t>(randomSeed != 0 ? randomSeed : Random::Range(1, INT32_MAX)));
    m_time = 0.0f;
    m_owed = 0.0;
    m_delayPassed = 0.0f;
    m_emitting = true;
    m_hasRun = true;
}

void ParticleSystem::RunAhead(float seconds, bool restart, bool fixedTimeStep) {
    if (restart)
        m_particles.clear();
    if (restart || !m_hasRun)
        Restart();
    // The time is split evenly into whole steps: 0.05 seconds at a physics step of 0.02 makes
    // three steps of about 0.0167. Past the limit the steps grow instead, so 100 seconds become
    // 1000 steps of 0.1. Negative time gives one step, which `Step` ignores.
    const int steps = fixedTimeStep ? std::clamp(Mathf::CeilToInt(seconds / Time::fixedDeltaTime()), 1, kMaxSteps) : 1;
    for (int step = 0; step < steps; ++step)
        Step(seconds / static_cast<float>(steps));
    m_state = IsSpent() ? State::Stopped : State::Paused;
    // Lets `isPlaying` tell this hold from a call to `Pause`.
    m_simulated = m_state == State::Paused;
}

void ParticleSystem::Step(float seconds) {
    seconds *= simulationSpeed;
    // Written as a negation so that NaN is turned away along with zero and negative time, such as
    // from a negative speed.
    if (!(seconds > 0.0f) || std::isinf(seconds))
        return;
    const Vector3 acceleration = Acceleration();
    for (Particle& particle : m_particles)
        Fly(particle, acceleration, seconds);
    if (const Ref<VortexAffector> vortex = GetComponent<VortexAffector>(); vortex && vortex->isActiveAndEnabled())
        Swirl(*vortex, seconds);
    // Expired particles go before the emitter runs, so their places count as free in `Room`. New
    // particles come last because `Spawn` has already moved them to the end of this step.
    std::erase_if(m_particles, [](const Particle& particle) { return particle.age >= particle.lifetime; });
    RunEmitter(seconds);
}

void ParticleSystem::RunEmitter(float seconds) {
    // The part of the step left after the delay still emits. With a delay of 1 and steps of 0.4,
    // the third step waits 0.2 and emits for 0.2.
    if (m_time == 0.0f && m_delayPassed < startDelay) {
        const float waited = std::min(seconds, startDelay - m_delayPassed);
        m_delayPassed += waited;
        seconds -= waited;
    }
    // A floor under the duration keeps a zero, negative or NaN value from making loops of no
    // length.
    const float length = duration > kShortestDuration ? duration : kShortestDuration;
    // Each pass covers the step up to the loop's end or its own. With a looping duration of 1, a
    // time of 0.8 and a step of 0.5, the first pass emits from 0.8 to 1 with 0.3 remaining, and
    // the second from 0 to 0.3. Time beyond the pass limit is dropped.
    for (int pass = 0; pass < kMaxLoopsAStep && m_emitting && seconds > 0.0f; ++pass) {
        const float left = std::max(length - m_time, 0.0f);
        const bool endsLoop = static_cast<double>(m_time + seconds) * kRoundingAllowance >= length;
        const float end = endsLoop ? length : m_time + seconds;
        // Reduced before `EmitBetween`, which needs the time left after this stretch. The
        // allowance can end a loop slightly early, hence the floor at zero.
        seconds = endsLoop ? std::max(seconds - left, 0.0f) : 0.0f;
        EmitBetween(m_time, end, seconds);
        m_emitting = loop || !endsLoop;
        m_time = endsLoop && loop ? 0.0f : end;
        // The delay comes before the first loop only.
        m_delayPassed = Mathf::Infinity;
    }
}

/// Emits what is due in [from, to) of the loop. `remaining` seconds of the step lie after `to`.
void ParticleSystem::EmitBetween(float from, float to, float remaining) {
    for (const ParticleBurst& burst : bursts.items()) {
        const float age = to - burst.time + remaining;
        // The end is exclusive, so a burst exactly on a boundary between two stretches fires once,
        // in the later one. A burst at or past the loop's length does not fire, and neither does
        // one whose particles would already be dead.
        if (burst.time < from || !(burst.time < to) || !(age < startLifetime))
            continue;
        for (int left = std::min(burst.count, Room()); left > 0; --left)
            Spawn(age);
    }
    const float rate = rateOverTime * rateOverTimeMultiplier;
    if (!(rate > 0.0f && to > from) || std::isinf(rate))
        return;

    // At 10 a second, a stretch of 0.25 with nothing owed earns 2.5: two particles now and 0.5
    // carried over. With nothing remaining, their ages are 0.15 and 0.05, so they were born at 0.1
    // and 0.2.
    const double earned = m_owed + static_cast<double>(rate) * (to - from);
    const double whole = std::floor(earned * kRoundingAllowance);
    // The allowance can round `whole` up past `earned`, which would leave a negative debt.
    m_owed = std::max(earned - whole, 0.0);
    // The youngest was due `m_owed` intervals ago; those whose life is over by now are never made.
    const double stillAlive = std::ceil((startLifetime - remaining) * static_cast<double>(rate) - m_owed);
    // The doubles can exceed an int, so they saturate. When room is short, the youngest are made
    // and the others are dropped rather than owed.
    const int count = std::min({number::SaturateCast<int>(whole), number::SaturateCast<int>(stillAlive), Room()});
    for (int older = count; older > 0; --older)
        Spawn(remaining + static_cast<float>((m_owed + older - 1) / rate));
}

int ParticleSystem::Room() const {
    // Negative once `maxParticles` is lowered below the present count; the spawning loops take
    // that as no room.
    return std::clamp(maxParticles, 0, ParticleLimit) - particleCount();
}

void ParticleSystem::Spawn(float age) {
    if (!(age < startLifetime))
        return;
    const Ray launch = Launch(*this, m_random);
    Particle particle{launch.origin, launch.direction * startSpeed, 0.0f, startLifetime, startSize, startColor};
    // World particles take the object's transform once, at birth, and then no longer follow it.
    // Local ones stay in its space.
    if (simulationSpace == ParticleSystemSimulationSpace::World) {
        particle.position = transform().TransformPoint(particle.position);
        particle.velocity = transform().TransformVector(particle.velocity);
    }
    // Catches up on the time since birth. At speed 5 without gravity, ages of 0.15 and 0.05 place
    // particles 0.75 and 0.25 along their way.
    Fly(particle, Acceleration(), age);
    m_particles.push_back(particle);
}

void ParticleSystem::Swirl(const VortexAffector& vortex, float seconds) {
    const bool world = simulationSpace == ParticleSystemSimulationSpace::World;
    const Vector3 axis = (world ? transform().TransformDirection(vortex.axis) : vortex.axis).normalized();
    const Vector3 center = world ? transform().position() : Vector3::zero;
    for (Particle& particle : m_particles) {
        // The push is at right angles to both the axis and the offset from the centre, and equally
        // strong at any distance. With the axis along y and a particle on +x, it points along -z.
        const Vector3 around = Vector3::Cross(axis, particle.position - center).normalized();
        particle.velocity += around * (vortex.force * seconds);
    }
}

Vector3 ParticleSystem::Acceleration() const {
    const Vector3 gravity = Physics::gravity * gravityModifier;
    if (gravityModifier == 0.0f || simulationSpace == ParticleSystemSimulationSpace::World)
        return gravity;
    // Gravity is given in world space, so for local particles it is turned into the object's
    // space, afresh on each call as the object may have rotated.
    return transform().InverseTransformVector(gravity);
}

ParticleSystem::CustomChannel& ParticleSystem::ChannelOf(ParticleSystemCustomData stream) {
    const int index = static_cast<int>(stream);
    if (index < 0 || index >= static_cast<int>(m_custom.size()))
        throw RangeError("no custom data channel " + std::to_string(index));
    return m_custom[static_cast<size_t>(index)];
}

const ParticleSystem::CustomChannel& ParticleSystem::ChannelOf(ParticleSystemCustomData stream) const {
    // Shares the range check with the other overload, which only looks the channel up; the result
    // goes back out as const.
    return const_cast<ParticleSystem*>(this)->ChannelOf(stream);
}

void ParticleSystem::SetCustomDataMode(ParticleSystemCustomData stream, ParticleSystemCustomDataMode mode) {
    ChannelOf(stream).mode = mode;
}

ParticleSystemCustomDataMode ParticleSystem::GetCustomDataMode(ParticleSystemCustomData stream) const {
    return ChannelOf(stream).mode;
}

void ParticleSystem::SetVectorComponentCount(ParticleSystemCustomData stream, int count) {
    // `CustomDataAt` uses this count as its loop bound over four curves, so the clamp keeps it
    // inside the array.
    ChannelOf(stream).components = std::clamp(count, 0, 4);
}

int ParticleSystem::GetVectorComponentCount(ParticleSystemCustomData stream) const {
    return ChannelOf(stream).components;
}

void ParticleSystem::SetVector(ParticleSystemCustomData stream, int component, const MinMaxCurve& curve) {
    CustomChannel& channel = ChannelOf(stream);
    if (component < 0 || component >= 4)
        throw RangeError("no custom data component " + std::to_string(component));
    // A curve beyond the channel's component count is stored all the same and takes effect once
    // the count is raised.
    channel.curves[static_cast<size_t>(component)] = curve;
}

MinMaxCurve ParticleSystem::GetVector(ParticleSystemCustomData stream, int component) const {
    const CustomChannel& channel = ChannelOf(stream);
    if (component < 0 || component >= 4)
        throw RangeError("no custom data component " + std::to_string(component));
    return channel.curves[static_cast<size_t>(component)];
}

Vector4 ParticleSystem::CustomDataAt(ParticleSystemCustomData stream, float life) const {
    const CustomChannel& channel = ChannelOf(stream);
    Vector4 values;
    if (!customDataEnabled || channel.mode != ParticleSystemCustomDataMode::Vector)
        return values;
    for (int component = 0; component < channel.components; ++component)
        values[component] = channel.curves[static_cast<size_t>(component)].Evaluate(life);
    return values;
}
