/*
 * Keeps the list of pause components and runs four switches over it. Registrations and removals
 * wait in two queues until `Refresh`, which `Switch` calls before and after its pass. `Switch`
 * sorts the entries by class and takes a fast pass over raw pointers when no script patches the
 * operations involved and no entry is of another class; otherwise it goes entry by entry. Both
 * routes must match the operations of `PauseLogic` and `PauseAnimator`, so a change there needs
 * the same change in `Builtin` and `SwitchBuiltin`. The keyed jump groups take no part in the
 * pauses.
 */
#include "host/battle/pause/PauseManager.h"

#include <typeinfo>

#include "core/Log.h"
#include "core/Patch.h"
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
    // The list gets the entry only at the next `Refresh`, so a player pause already running is
    // applied here and not by a pass.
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
    // With both pauses on, `OnPause` already sees `m_isPlayerPause` set and picks scaled time,
    // which `OnPlayerPause` keeps. With the logic pause alone the animator goes to unscaled time,
    // and with neither its mode is left as it was.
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
    // The flag changes before the pass, so that an animator which a script registers during the
    // pass gets the new state from `AddPauseAnim`.
    m_isPause = true;
    Switch(Pass::Pause);
}

void PauseManager::OnPauseEnd() {
    m_isPause = false;
    Switch(Pass::PauseEnd);
}

void PauseManager::OnPlayerPause() {
    m_isPlayerPause = true;
    NativeEnvTime::set_timeScale(0.0f);
    Switch(Pass::PlayerPause);
}

void PauseManager::OnPlayerPauseEnd() {
    m_isPlayerPause = false;
    NativeEnvTime::set_timeScale(1.0f);
    Switch(Pass::PlayerPauseEnd);
}

void PauseManager::Refresh() {
    // Additions go first, so that a component added and then removed since the last refresh ends
    // up off the list. One that was listed, removed and added again stays: the list holds it twice
    // for a moment, and the removal takes the first copy.
    while (!m_addQueue.empty()) {
        m_list.push_back(m_addQueue.front());
        m_addQueue.pop_front();
        m_sorted = false;
    }
    while (!m_removeQueue.empty()) {
        const Ref<PauseLogic> removed = m_removeQueue.front();
        m_removeQueue.pop_front();
        // Compared by address, since a destroyed component must still match. Each removal takes
        // out one entry at most, and one that finds nothing is ignored.
        const auto found = std::find_if(m_list.begin(), m_list.end(),
                                        [&](const Ref<PauseLogic>& entry) { return entry.get() == removed.get(); });
        if (found != m_list.end()) {
            m_list.erase(found);
            m_sorted = false;
        }
    }
}

void PauseManager::Release() {
    NativeEnvTime::set_timeScale(1.0f);
    m_isPause = false;
    m_isPlayerPause = false;
    m_list.clear();
    // The class lists still hold raw pointers to entries that the cleared list kept, so they must
    // be rebuilt before another pass reads them.
    m_sorted = false;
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
    // The local reference keeps the group through its update, even if something called from there
    // clears `m_jump`.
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

bool PauseManager::PatchesAnimators(Pass pass) {
    // Checked for every pass, since each of the four operations calls `SetMode`, while `Builtin`
    // writes the mode itself and would bypass a patch on it.
    if (patch::slot<PauseAnimator, "SetMode">.IsPatched())
        return true;
    switch (pass) {
    case Pass::Pause:
        return patch::slot<PauseAnimator, "OnPause">.IsPatched();
    case Pass::PauseEnd:
        return patch::slot<PauseAnimator, "OnPauseEnd">.IsPatched();
    case Pass::PlayerPause:
        return patch::slot<PauseAnimator, "OnPlayerPause">.IsPatched();
    case Pass::PlayerPauseEnd:
        return patch::slot<PauseAnimator, "OnPlayerPauseEnd">.IsPatched();
    }
    return true;
}

bool PauseManager::PatchesLogics(Pass pass) {
    switch (pass) {
    case Pass::Pause:
        return patch::slot<PauseLogic, "OnPause">.IsPatched();
    case Pass::PauseEnd:
        return patch::slot<PauseLogic, "OnPauseEnd">.IsPatched();
    // `SetUnscaled` matters for the player passes alone: the logic pause operations of a plain
    // component return false without calling it.
    case Pass::PlayerPause:
        return patch::slot<PauseLogic, "OnPlayerPause">.IsPatched() ||
               patch::slot<PauseLogic, "SetUnscaled">.IsPatched();
    case Pass::PlayerPauseEnd:
        return patch::slot<PauseLogic, "OnPlayerPauseEnd">.IsPatched() ||
               patch::slot<PauseLogic, "SetUnscaled">.IsPatched();
    }
    return true;
}

// What `PauseAnimator`'s four operations do, with `SetMode` written out.
bool PauseManager::Builtin(PauseAnimator& entry, Animator* animator, Pass pass) {
    // Tested before any flag changes, as in the operations themselves: an entry without a live
    // animator keeps its flags and asks to be dropped.
    if (!animator || !animator->IsAlive())
        return true;
    switch (pass) {
    case Pass::Pause:
        animator->updateMode = entry.m_isPlayerPause ? AnimatorUpdateMode::Normal : AnimatorUpdateMode::UnscaledTime;
        entry.m_isPauseRun = true;
        break;
    case Pass::PauseEnd:
        animator->updateMode = AnimatorUpdateMode::Normal;
        entry.m_isPauseRun = false;
        break;
    case Pass::PlayerPause:
        animator->updateMode = AnimatorUpdateMode::Normal;
        entry.m_isPlayerPause = true;
        break;
    case Pass::PlayerPauseEnd:
        animator->updateMode = entry.m_isPauseRun ? AnimatorUpdateMode::UnscaledTime : AnimatorUpdateMode::Normal;
        entry.m_isPlayerPause = false;
        break;
    }
    return false;
}

// What `PauseLogic`'s four operations do, with `SetUnscaled` written out, for a live entry.
bool PauseManager::Builtin(PauseLogic& entry, Pass pass) {
    if (pass != Pass::PlayerPause && pass != Pass::PlayerPauseEnd)
        return false;
    const bool unscaled = pass == Pass::PlayerPauseEnd;
    for (const Ref<ParticleSystem>& system : entry.particleList) {
        if (system)
            system->useUnscaledTime = unscaled;
    }
    return false;
}

void PauseManager::Switch(Pass pass) {
    // This refresh lets the pass reach the entries queued since the last one; the refresh at the
    // end takes out those that asked to be dropped.
    Refresh();
    SortByClass();
    // Unpatched, the operations call no script, so the list cannot change during the pass, and the order in which
    // the entries of two classes are reached shows nowhere.
    if (m_others == 0 && !PatchesAnimators(pass) && !PatchesLogics(pass)) {
        switch (pass) {
        case Pass::Pause:
            SwitchBuiltin<Pass::Pause>();
            break;
        case Pass::PauseEnd:
            SwitchBuiltin<Pass::PauseEnd>();
            break;
        case Pass::PlayerPause:
            SwitchBuiltin<Pass::PlayerPause>();
            break;
        case Pass::PlayerPauseEnd:
            SwitchBuiltin<Pass::PlayerPauseEnd>();
            break;
        }
    } else {
        SwitchEach(pass);
    }
    Refresh();
}

void PauseManager::SwitchEach(Pass pass) {
    // By index: a patched operation may reach a script that changes the list, or patches an operation. A component
    // stays allocated while its object lives, and a destroyed one until the frame ends, so the pointer outlives the
    // call.
    for (size_t index = 0; index < m_list.size(); ++index) {
        PauseLogic* entry = m_list[index].get();
        if (!entry->IsAlive())
            continue;
        // The exact class is compared, because a class derived from `PauseAnimator` may override
        // the operations and must go through the virtual call. The patches are looked up again for
        // each entry, since an earlier call may have changed them.
        const std::type_info& type = typeid(*entry);
        bool dropped;
        if (type == typeid(PauseAnimator) && !PatchesAnimators(pass)) {
            auto& animatorEntry = static_cast<PauseAnimator&>(*entry);
            dropped = Builtin(animatorEntry, animatorEntry.m_anim.get(), pass);
        } else if (type == typeid(PauseLogic) && !PatchesLogics(pass)) {
            dropped = Builtin(*entry, pass);
        } else {
            switch (pass) {
            case Pass::Pause:
                dropped = entry->OnPause();
                break;
            case Pass::PauseEnd:
                dropped = entry->OnPauseEnd();
                break;
            case Pass::PlayerPause:
                dropped = entry->OnPlayerPause();
                break;
            case Pass::PlayerPauseEnd:
                dropped = entry->OnPlayerPauseEnd();
                break;
            default:
                dropped = false;
            }
        }
        if (dropped)
            m_removeQueue.emplace_back(entry);
    }
}

template <PauseManager::Pass P>
void PauseManager::SwitchBuiltin() {
    for (auto& [entry, kept] : m_animators) {
        if (!entry->IsAlive())
            continue;
        // Through the animator that it had at the last pass, while it has the same: the animator's fields need not
        // wait for the component's.
        Animator* animator = kept;
        if (entry->m_anim.get() != animator) [[unlikely]]
            kept = animator = entry->m_anim.get();
        // The empty statement hides from the compiler that `animator` equals the pointer just
        // compared with it. Knowing that, it could use the value loaded from the component
        // instead, and the writes would wait for that load after all.
        asm("" : "+r"(animator));
        if (Builtin(*entry, animator, P))
            m_removeQueue.emplace_back(entry);
    }
    // A plain component does nothing on the logic pause, and never asks to be dropped while it lives.
    if constexpr (P == Pass::PlayerPause || P == Pass::PlayerPauseEnd) {
        // A system added to any component moves the counter, so the flat list is built again: two
        // components with 3 and 2 systems give 5 pairs. An addition to a component that is not
        // registered also causes this, which costs time but changes no result.
        if (m_listsGrown != PauseLogic::s_listsGrown) {
            m_listsGrown = PauseLogic::s_listsGrown;
            m_systems.clear();
            for (PauseLogic* entry : m_logics) {
                for (const Ref<ParticleSystem>& system : entry->particleList)
                    m_systems.emplace_back(entry, system.get());
            }
        }
        // A live component still holds its list, and so the systems.
        constexpr bool kUnscaled = P == Pass::PlayerPauseEnd;
        for (const auto& [entry, system] : m_systems) {
            // The pairs hold raw pointers, so the component is tested first: only a live one
            // vouches for its systems.
            if (entry->IsAlive() && system && system->IsAlive())
                system->useUnscaledTime = kUnscaled;
        }
    }
}

void PauseManager::SortByClass() {
    if (m_sorted)
        return;
    m_animators.clear();
    m_logics.clear();
    // One less than the counter cannot equal it, so the next player pass rebuilds `m_systems`. At
    // a count of 0 the unsigned subtraction wraps to the largest value, which still differs.
    m_listsGrown = PauseLogic::s_listsGrown - 1;
    m_others = 0;
    for (const Ref<PauseLogic>& ref : m_list) {
        PauseLogic* const entry = ref.get();
        const std::type_info& type = typeid(*entry);
        if (type == typeid(PauseAnimator))
            m_animators.emplace_back(static_cast<PauseAnimator*>(entry), nullptr);
        else if (type == typeid(PauseLogic))
            m_logics.push_back(entry);
        else
            ++m_others;
    }
    m_sorted = true;
}

Ref<JumpDict> PauseManager::Group(int key) const {
    // `find` makes no slot for an unknown key, unlike the `[]` in `AddJumpObj`; the callers then
    // get null and do nothing.
    const auto found = m_jump.find(key);
    return found == m_jump.end() ? nullptr : found->second;
}
