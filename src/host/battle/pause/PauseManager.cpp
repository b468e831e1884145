#include "host/battle/pause/PauseManager.h"

#include "core/Log.h"
#include "engine/scene/Frame.h"
#include "host/world/clock/NativeEnvTime.h"

namespace {

void ForgetAtExit() {
    if (const Ref<PauseManager> manager = PauseManager::PeekIns())
        manager->Forget();
}

const frame::System kForget(frame::Phase::Shutdown, "pause", &ForgetAtExit);

} // namespace

void PauseManager::AddPauseObj(const Ref<SceneObject>& go) {
    if (!go)
        return;
    const Ref<PauseLogic> logic = go->GetOrAddComponent<PauseLogic>();
    logic->OnInit();
    m_addQueue.push_back(logic);
    if (m_isPlayerPause)
        logic->OnPlayerPause();
}

void PauseManager::AddPauseAnim(const Ref<Animator>& animator) {
    if (!animator) {
        logging::Error(" [PauseManager] Animator 为空");
        return;
    }
    animator->gameObject().SetActive(true);
    const Ref<PauseAnimator> pause = animator->gameObject().GetOrAddComponent<PauseAnimator>();
    // A component kept from an earlier registration would otherwise carry the pauses of that time.
    pause->m_isPauseRun = m_isPause;
    pause->m_isPlayerPause = m_isPlayerPause;
    pause->OnAnimInit(animator);
    m_addQueue.push_back(pause);
    if (m_isPause)
        pause->OnPause();
    if (m_isPlayerPause)
        pause->OnPlayerPause();
}

void PauseManager::RemovePauseObj(const Ref<SceneObject>& go) {
    if (!go)
        return;
    if (const Ref<PauseLogic> logic = go->GetComponent<PauseLogic>()) {
        logic->OnRelease();
        m_removeQueue.push_back(logic);
    }
}

void PauseManager::RemovePauseAnim(const Ref<Animator>& animator) {
    if (!animator)
        return;
    if (const Ref<PauseAnimator> pause = animator->gameObject().GetComponent<PauseAnimator>()) {
        pause->OnRelease();
        m_removeQueue.push_back(pause);
    }
}

void PauseManager::RemovePauseLogic(const Ref<PauseLogic>& pauseLogic) {
    // A destroyed component is still the one that the list holds.
    if (pauseLogic.get())
        m_removeQueue.push_back(pauseLogic);
}

bool PauseManager::CheckPauseObj(SceneObject& go) {
    for (const Ref<ParticleSystem>& system : go.GetComponentsInChildren<ParticleSystem>(true)) {
        if (system && system->useUnscaledTime)
            return true;
    }
    return false;
}

void PauseManager::OnPause() {
    m_isPause = true;
    Switch(&PauseLogic::OnPause);
}

void PauseManager::OnPauseEnd() {
    m_isPause = false;
    Switch(&PauseLogic::OnPauseEnd);
}

void PauseManager::OnPlayerPause() {
    m_isPlayerPause = true;
    NativeEnvTime::set_timeScale(0.0f);
    Switch(&PauseLogic::OnPlayerPause);
}

void PauseManager::OnPlayerPauseEnd() {
    m_isPlayerPause = false;
    NativeEnvTime::set_timeScale(1.0f);
    Switch(&PauseLogic::OnPlayerPauseEnd);
}

void PauseManager::Refresh() {
    while (!m_addQueue.empty()) {
        m_list.push_back(m_addQueue.front());
        m_addQueue.pop_front();
    }
    while (!m_removeQueue.empty()) {
        const Ref<PauseLogic> removed = m_removeQueue.front();
        m_removeQueue.pop_front();
        const auto found = std::find_if(m_list.begin(), m_list.end(),
                                        [&](const Ref<PauseLogic>& entry) { return entry.get() == removed.get(); });
        if (found != m_list.end())
            m_list.erase(found);
    }
}

void PauseManager::Release() {
    NativeEnvTime::set_timeScale(1.0f);
    m_isPause = false;
    m_isPlayerPause = false;
    m_list.clear();
    m_addQueue.clear();
    m_removeQueue.clear();
}

void PauseManager::AddJumpObj(int key, const Ref<SceneObject>& go) {
    if (!go)
        return;
    Ref<JumpDict>& group = m_jump[key];
    if (!group)
        group = New<JumpDict>();
    group->Add(go);
}

void PauseManager::RemoveJumpObj(int key, const Ref<SceneObject>& go) {
    if (!go)
        return;
    if (const Ref<JumpDict> group = Group(key))
        group->Remove(go);
}

void PauseManager::ClearJumpObj(const Ref<SceneObject>& /*go*/) {
    m_jump.clear();
}

void PauseManager::OnUpdate(int key, float deltaTime) {
    if (const Ref<JumpDict> group = Group(key))
        group->OnUpdate(deltaTime);
}

void PauseManager::OnJump(int key, float dura) {
    if (const Ref<JumpDict> group = Group(key))
        group->OnJump(dura);
}

void PauseManager::Forget() {
    Release();
    m_jump.clear();
}

void PauseManager::Switch(bool (PauseLogic::*operation)()) {
    Refresh();
    // By index: a patched operation may reach a script that changes the list. A component stays allocated while its
    // object lives, and a destroyed one until the frame ends, so the pointer outlives the call.
    for (size_t index = 0; index < m_list.size(); ++index) {
        PauseLogic* entry = m_list[index].get();
        if (!entry->IsAlive())
            continue;
        if ((entry->*operation)())
            m_removeQueue.emplace_back(entry);
    }
    Refresh();
}

Ref<JumpDict> PauseManager::Group(int key) const {
    const auto found = m_jump.find(key);
    return found == m_jump.end() ? nullptr : found->second;
}
