/*
 * Plays the gathered effects on while scaled time stands still, then puts them back. `InitCtrl`
 * has to run first, since the other methods work only on the lists it fills. `IgnorePauseStart`
 * and `IgnorePauseEnd` bracket the playback: `m_ignoreTimeScale` says that it is on, and `m_start`
 * marks each animator whose own mode is saved. The static functions at the end pass one call on to
 * the components found under an object.
 */
#include "host/battle/pause/BridgeBhvrUnScaleTime.h"

namespace {

bool IsLiveAndActive(const Ref<Component>& component) {
    return component && component->gameObject().IsAlive() && component->gameObject().activeInHierarchy();
}

void SetMode(const Ref<Animator>& animator, AnimatorUpdateMode mode) {
    if (animator)
        animator->updateMode = mode;
}

template <class Operation>
void ForEachUnder(SceneObject& go, Operation operation) {
    for (const Ref<BridgeBhvrUnScaleTime>& component : go.GetComponentsInChildren<BridgeBhvrUnScaleTime>(true)) {
        if (component)
            (component.get()->*operation)();
    }
}

} // namespace

void BridgeBhvrUnScaleTime::InitCtrl() {
    for (const Ref<Animator>& animator : gameObject().GetComponentsInChildren<Animator>(true)) {
        if (animator)
            animatorList.push_back({animator});
    }
    for (const Ref<ParticleSystem>& system : gameObject().GetComponentsInChildren<ParticleSystem>(true)) {
        if (system)
            particleList.push_back({system});
    }
}

void BridgeBhvrUnScaleTime::IgnorePauseStart() {
    if (m_ignoreTimeScale)
        return;
    // The check above makes a second start do nothing, so the saved modes are not overwritten with
    // unscaled time.
    m_ignoreTimeScale = true;
    for (AnimatorCtrl& control : animatorList) {
        if (control.m_start || !control.m_anim)
            continue;
        control.m_start = true;
        // Read before the switch, because `IgnorePauseEnd` has only this copy to restore from.
        control.m_mode = control.m_anim->updateMode;
        control.m_anim->updateMode = AnimatorUpdateMode::UnscaledTime;
    }
}

void BridgeBhvrUnScaleTime::IgnorePauseEnd() {
    if (!m_ignoreTimeScale)
        return;
    // Cleared before the systems play on, so a script reached from there finds the playback off
    // and `OnUpdate` no longer steps.
    m_ignoreTimeScale = false;
    for (AnimatorCtrl& control : animatorList) {
        // Entries gathered after the start were never switched, and their `m_mode` holds only the
        // default, so it must not be written back.
        if (!control.m_start)
            continue;
        SetMode(control.m_anim, control.m_mode);
        control.m_start = false;
    }
    // Playing on may reach a script, so the systems are taken first.
    const std::vector<ParticleCtrl> systems = particleList;
    for (const ParticleCtrl& control : systems) {
        const Ref<ParticleSystem>& system = control.m_particle;
        // A looping system resumes in either case, a one-shot only if it still plays.
        // `Play(false)` leaves children out; the systems below have entries of their own.
        if (IsLiveAndActive(system) && (system->loop || system->isPlaying()))
            system->Play(false);
    }
}

// Leaves `m_start` and `m_mode` alone, so `OnPlayerReStart` finds the same animators and
// `IgnorePauseEnd` can still restore the mode saved at the start.
void BridgeBhvrUnScaleTime::OnPlayerPause() {
    for (const AnimatorCtrl& control : animatorList) {
        if (control.m_start)
            SetMode(control.m_anim, AnimatorUpdateMode::Normal);
    }
}

void BridgeBhvrUnScaleTime::OnPlayerReStart() {
    for (const AnimatorCtrl& control : animatorList) {
        if (control.m_start)
            SetMode(control.m_anim, AnimatorUpdateMode::UnscaledTime);
    }
}

void BridgeBhvrUnScaleTime::OnUpdate(float deltaTime) {
    if (!m_ignoreTimeScale)
        return;
    // Copied for the same reason as in `IgnorePauseEnd`: an `InitCtrl` call during the loop would
    // grow the list being walked.
    const std::vector<ParticleCtrl> systems = particleList;
    for (const ParticleCtrl& control : systems) {
        // The last argument is the restart flag; false carries each system on from where it stands
        // instead of from its beginning.
        if (IsLiveAndActive(control.m_particle))
            control.m_particle->Simulate(deltaTime, true, false);
    }
}

void BridgeBhvrUnScaleTime::StartGoUnScaleTime(SceneObject& go) {
    ForEachUnder(go, &BridgeBhvrUnScaleTime::IgnorePauseStart);
}

void BridgeBhvrUnScaleTime::EndGoUnScaleTime(SceneObject& go) {
    ForEachUnder(go, &BridgeBhvrUnScaleTime::IgnorePauseEnd);
}

void BridgeBhvrUnScaleTime::StartGoPlayerPause(SceneObject& go) {
    ForEachUnder(go, &BridgeBhvrUnScaleTime::OnPlayerPause);
}

void BridgeBhvrUnScaleTime::EndGoPlayerPause(SceneObject& go) {
    ForEachUnder(go, &BridgeBhvrUnScaleTime::OnPlayerReStart);
}
