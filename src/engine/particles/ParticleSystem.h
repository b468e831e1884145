#pragma once

#include <array>

#include "engine/math/AnimationCurve.h"
#include "engine/math/Gradient.h"
#include "engine/math/RandomStream.h"
#include "engine/scene/Behaviour.h"

class Sprite;
class VortexAffector;

/// Where particles start and which way they fly: from a point or a cone's base along z, outward from within a
/// sphere, or from within a box along z.
enum class ParticleShape { Point = 0, Cone = 1, Sphere = 2, Box = 3 };
enum class ParticleSystemSimulationSpace { Local = 0, World = 1 };
enum class ParticleSystemStopBehavior { StopEmittingAndClear = 0, StopEmitting = 1 };

/// `count` particles at once, `time` seconds into each loop.
struct ParticleBurst {
    float time = 0.0f;
    int count = 0;
};

/// A value over a particle's life: `constant`, or `curve` times `curveMultiplier` when there is a curve.
struct MinMaxCurve {
    float constant = 0.0f;
    Ref<AnimationCurve> curve;
    float curveMultiplier = 1.0f;

    /// `time` runs from 0 to 1 over the life.
    float Evaluate(float time) const { return curve ? curve->Evaluate(time) * curveMultiplier : constant; }
};

/// The two channels of custom data that shaders can read through the renderer's vertex streams.
enum class ParticleSystemCustomData { Custom1 = 0, Custom2 = 1 };
enum class ParticleSystemCustomDataMode { Disabled = 0, Vector = 1 };

struct Particle {
    /// In the system's simulation space.
    Vector3 position;
    Vector3 velocity;
    float age = 0.0f;
    float lifetime = 0.0f;
    float startSize = 0.0f;
    Color startColor;
};

/// Emits and moves particles, which the `ParticleSystemRenderer` on its object draws. Times are in seconds.
class ParticleSystem : public Behaviour {
public:
    static constexpr int ParticleLimit = 100000;

    float duration = 5.0f;
    bool loop = true;
    /// Plays whenever the object becomes active.
    bool playOnAwake = true;
    float startDelay = 0.0f;
    float simulationSpeed = 1.0f;
    bool useUnscaledTime = false;
    ParticleSystemSimulationSpace simulationSpace = ParticleSystemSimulationSpace::Local;
    int maxParticles = 1000;
    /// 0 picks another seed for each run.
    int randomSeed = 0;

    /// Particles a second, times the multiplier.
    float rateOverTime = 10.0f;
    float rateOverTimeMultiplier = 1.0f;
    List<ParticleBurst> bursts;
    ParticleShape shape = ParticleShape::Cone;
    float shapeRadius = 1.0f;
    /// Degrees between a cone's axis and its side.
    float shapeAngle = 25.0f;
    Vector3 shapeSize = Vector3::one;

    float startLifetime = 5.0f;
    float startSpeed = 5.0f;
    float startSize = 1.0f;
    Color startColor = Color::white;
    /// The share of the physics world's gravity that acts on a particle.
    float gravityModifier = 0.0f;
    /// Factors over a particle's life, from 0 to 1; each may be absent.
    Ref<AnimationCurve> sizeOverLifetime;
    Ref<Gradient> colorOverLifetime;
    /// The texture-sheet animation: a particle shows these in turn over its life. They share one texture.
    List<Ref<Sprite>> sprites;

    /// Custom data: with it on, each channel in `Vector` mode gives each particle up to four values over its life,
    /// which the renderer sends to shaders when its vertex streams ask for them.
    bool customDataEnabled = false;
    /// Each throws `RangeError` for a channel that is neither `Custom1` nor `Custom2`.
    void SetCustomDataMode(ParticleSystemCustomData stream, ParticleSystemCustomDataMode mode);
    ParticleSystemCustomDataMode GetCustomDataMode(ParticleSystemCustomData stream) const;
    /// 0 to 4 components; others are held to that range.
    void SetVectorComponentCount(ParticleSystemCustomData stream, int count);
    int GetVectorComponentCount(ParticleSystemCustomData stream) const;
    /// Also throws `RangeError` for a component outside 0 to 3.
    void SetVector(ParticleSystemCustomData stream, int component, const MinMaxCurve& curve);
    MinMaxCurve GetVector(ParticleSystemCustomData stream, int component) const;
    /// The channel's values `life` (0 to 1) through a particle's life; zeros beyond its components, or when it is off.
    NATIVE_ONLY Vector4 CustomDataAt(ParticleSystemCustomData stream, float life) const;

    /// Into the present loop, after the start delay.
    PROPERTY float time() const { return m_time; }
    /// True until it is paused, or has stopped emitting and lost its last particle. A system that `Simulate` left
    /// paused with work to do still plays: it is only held, and the next `Play` resumes it.
    PROPERTY bool isPlaying() const { return m_state == State::Playing || (isPaused() && m_simulated); }
    PROPERTY bool isPaused() const { return m_state == State::Paused; }
    PROPERTY bool isStopped() const { return m_state == State::Stopped; }
    PROPERTY bool isEmitting() const { return m_state == State::Playing && m_emitting; }
    PROPERTY int particleCount() const { return static_cast<int>(m_particles.size()); }
    /// Oldest first.
    PROPERTY const std::vector<Particle>& particles() const { return m_particles; }

    /// Resumes a paused system and starts any other that is not emitting. `withChildren` includes the systems of the
    /// active descendants.
    void Play(bool withChildren = true);
    void Pause(bool withChildren = true);
    void Stop(bool withChildren = true, ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
    void Clear(bool withChildren = true);
    /// Runs `seconds` ahead at once, in steps of the physics step's length or in one, and leaves the system paused,
    /// or stopped when it has nothing left to emit or show.
    void Simulate(float seconds, bool withChildren = true, bool restart = true, bool fixedTimeStep = true);
    void Emit(int count);

    /// Both throw `RangeError` for an index outside `sprites`.
    void SetSprite(int index, const Ref<Sprite>& sprite) { sprites[index] = sprite; }
    Ref<Sprite> GetSprite(int index) const { return sprites[index]; }

    /// One frame of playback.
    NATIVE_ONLY void Tick();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    enum class State { Stopped, Playing, Paused };

    std::vector<Ref<ParticleSystem>> Family(bool withChildren);
    bool IsSpent() const { return !m_emitting && m_particles.empty(); }
    void Restart();
    void RunAhead(float seconds, bool restart, bool fixedTimeStep);
    void Step(float seconds);
    void RunEmitter(float seconds);
    void EmitBetween(float from, float to, float remaining);
    int Room() const;
    void Spawn(float age);
    Vector3 Acceleration() const;
    /// The push of a `VortexAffector` on the same object.
    void Swirl(const VortexAffector& vortex, float seconds);

    struct CustomChannel {
        ParticleSystemCustomDataMode mode = ParticleSystemCustomDataMode::Disabled;
        int components = 0;
        std::array<MinMaxCurve, 4> curves;
    };
    CustomChannel& ChannelOf(ParticleSystemCustomData stream);
    const CustomChannel& ChannelOf(ParticleSystemCustomData stream) const;

    std::array<CustomChannel, 2> m_custom;
    std::vector<Particle> m_particles;
    math::RandomStream m_random;
    State m_state = State::Stopped;
    bool m_emitting = false;
    bool m_hasRun = false;
    /// Paused by `Simulate` rather than by `Pause`.
    bool m_simulated = false;
    float m_time = 0.0f;
    float m_delayPassed = 0.0f;
    /// The fraction of a particle that the rate has earned but not yet emitted.
    double m_owed = 0.0;
};
