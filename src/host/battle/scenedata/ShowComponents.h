#pragma once

#include "engine/animation/Animator.h"
#include "engine/graphics/Material.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/VortexAffector.h"
#include "engine/tween/WaypointFollower.h"

/// Gives every animator of its object and its descendants, inactive ones included, the playback speed `scaleSpeed`
/// when it is made. A later change of `scaleSpeed` does nothing.
class SetAnimationSpeed : public Behaviour {
public:
    float scaleSpeed = 1.0f;
    Array<Ref<Animator>> allAnimator;

protected:
    void Awake() override;
};

/// Passes an animated `speed` on to the way-point follower of its object, telling it only of real changes.
class TakeAnimationValue : public Behaviour {
public:
    float speed = 0.0f;

protected:
    void Awake() override;
    void Update() override;

private:
    Ref<WaypointFollower> _splineMove;
    float _speed = 0.0f;
};

/// Drives a show from one animated strength, `gather`: the force of the vortex on its object, and the emission of
/// its particle systems, whose materials it tints.
class TakeShow : public Behaviour {
public:
    struct Particle {
        Ref<ParticleSystem> particleSystem;
        Color mainColor = Color::white;
    };

    /// Copied for each system's trails.
    Ref<Material> trailMaterial;
    /// 0: no force and no emission; 1: the authored force and ten times the authored rate.
    float gather = 0.0f;
    Array<Particle> particles;

protected:
    void Awake() override;
    void Update() override;

private:
    Ref<VortexAffector> _vortexParticleAffector;
    float force = 0.0f;
};
