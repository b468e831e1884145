/*
 * Hands component values on to animators, a way-point follower, a vortex and particle systems.
 * `Awake` does the lookups and one-time settings, and `Update` then passes on what an animation
 * changes; a missing target is skipped.
 */
#include "host/battle/scenedata/ShowComponents.h"

#include "engine/graphics/Material.h"
#include "engine/particles/ParticleSystemRenderer.h"

namespace {

const int kTintColor = Shader::PropertyToID("_TintColor");

} // namespace

void SetAnimationSpeed::Awake() {
    allAnimator = Array<Ref<Animator>>(gameObject().GetComponentsInChildren<Animator>(true));
    for (const Ref<Animator>& animator : allAnimator.items()) {
        if (animator)
            animator->speed = scaleSpeed;
    }
}

void TakeAnimationValue::Awake() {
    _splineMove = GetComponent<WaypointFollower>();
    // Both copies start at the follower's own speed, which replaces any value set on the component
    // before, so nothing is sent until `speed` moves.
    if (_splineMove)
        speed = _speed = _splineMove->speed;
}

void TakeAnimationValue::Update() {
    // The comparison is with the last value sent, so small changes add up: three steps of 0.00004
    // make 0.00012 and are sent.
    if (!_splineMove || std::fabs(_speed - speed) <= 0.0001f)
        return;
    _splineMove->ChangeSpeed(speed);
    _speed = speed;
}

void TakeShow::Awake() {
    _vortexParticleAffector = GetComponent<VortexAffector>();
    const std::vector<Particle> entries = particles ? particles.items() : std::vector<Particle>();
    for (const Particle& entry : entries) {
        const Ref<ParticleSystemRenderer> renderer =
            entry.particleSystem ? entry.particleSystem->GetComponent<ParticleSystemRenderer>() : nullptr;
        if (!renderer)
            continue;
        if (const std::vector<Ref<Material>> own = renderer->materials(); !own.empty() && own[0])
            own[0]->SetColor(kTintColor, entry.mainColor);
        if (trailMaterial) {
            const Ref<Material> trail = InstantiateAs(*trailMaterial);
            trail->SetColor(kTintColor, entry.mainColor);
            renderer->set_trailMaterial(trail);
        }
    }
    // Kept apart because `Update` overwrites the vortex's force: with `gather` at 0.5, an authored
    // 8 stays at 4 and is not halved again each frame.
    if (_vortexParticleAffector)
        force = _vortexParticleAffector->force;
}

void TakeShow::Update() {
    if (_vortexParticleAffector)
        _vortexParticleAffector->force = gather * force;
    const std::vector<Particle> entries = particles ? particles.items() : std::vector<Particle>();
    for (const Particle& entry : entries) {
        if (entry.particleSystem)
            entry.particleSystem->rateOverTimeMultiplier = gather * 10.0f;
    }
}
