/*
 * Moves particle systems and animators between scaled and unscaled time as pauses begin and end.
 * `OnInit` gathers the systems that `SetUnscaled` later switches; an animator entry works from two
 * flags instead, so that the two pauses may overlap and end in either order. A result of true asks
 * the caller to drop the entry.
 */
#include "host/battle/pause/PauseLogic.h"

#include "host/battle/pause/PauseManager.h"

void PauseLogic::OnInit() {
    if (m_isInit)
        return;
    m_isInit = true;
    gameObjName = gameObject().name();
    for (const Ref<ParticleSystem>& system : gameObject().GetComponentsInChildren<ParticleSystem>(true)) {
        // Only systems found in unscaled time are listed, because `OnPlayerPauseEnd` turns the
        // setting on for every listed one.
        if (system && system->useUnscaledTime) {
            particleList.push_back(system);
            ++s_listsGrown;
        }
    }
}

bool PauseLogic::OnPlayerPause() {
    return SetUnscaled(false);
}

bool PauseLogic::OnPlayerPauseEnd() {
    return SetUnscaled(true);
}

bool PauseLogic::OnPause() {
    return false;
}

bool PauseLogic::OnPauseEnd() {
    return false;
}

void PauseLogic::OnRelease() {
    OnPlayerPauseEnd();
    m_isInit = false;
}

void PauseLogic::OnDestroy() {
    if (const Ref<PauseManager> manager = PauseManager::PeekIns())
        manager->RemovePauseLogic(this);
}

bool PauseLogic::SetUnscaled(bool unscaled) {
    // A live component has a live object, and so has a live system.
    if (!IsAlive())
        return true;
    for (const Ref<ParticleSystem>& system : particleList) {
        if (system)
            system->useUnscaledTime = unscaled;
    }
    return false;
}

void PauseAnimator::OnAnimInit(const Ref<Animator>& anim) {
    m_anim = anim;
    gameObjName = anim ? anim->gameObject().name() : std::string();
}

bool PauseAnimator::OnPlayerPause() {
    // `SetMode` has the opposite sense: false means that nothing was written, so the flag stays as
    // it was and the entry asks to be dropped.
    if (!SetMode(AnimatorUpdateMode::Normal))
        return true;
    m_isPlayerPause = true;
    return false;
}

bool PauseAnimator::OnPlayerPauseEnd() {
    // If the logic pause is still on, ending the player pause gives unscaled time back instead of
    // scaled time.
    if (!SetMode(m_isPauseRun ? AnimatorUpdateMode::UnscaledTime : AnimatorUpdateMode::Normal))
        return true;
    m_isPlayerPause = false;
    return false;
}

bool PauseAnimator::OnPause() {
    if (!SetMode(m_isPlayerPause ? AnimatorUpdateMode::Normal : AnimatorUpdateMode::UnscaledTime))
        return true;
    m_isPauseRun = true;
    return false;
}

bool PauseAnimator::OnPauseEnd() {
    if (!SetMode(AnimatorUpdateMode::Normal))
        return true;
    m_isPauseRun = false;
    return false;
}

void PauseAnimator::OnRelease() {
    m_isInit = false;
    SetMode(AnimatorUpdateMode::Normal);
}

bool PauseAnimator::SetMode(AnimatorUpdateMode mode) {
    if (!m_anim)
        return false;
    m_anim->updateMode = mode;
    return true;
}
