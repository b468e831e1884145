/*
 * Drives a behaviour's life from two inputs, its own `enabled` flag and the activity of its
 * object. Both lead to `OnActivityChanged`, which compares the wanted state with `m_awake` and
 * `m_running` and sends just the callbacks that are due. Coroutines follow the object's activity
 * and not the flag.
 */
#include "engine/scene/Behaviour.h"

#include "core/Format.h"
#include "core/Log.h"
#include "engine/scene/internal/FrameLists.h"

void Behaviour::set_enabled(bool value) {
    if (std::exchange(m_enabled, value) != value && m_awake && IsAlive())
        OnActivityChanged();
}

void Behaviour::IdleHooksChanged() {
    BehaviourLists::Refresh(*this);
}

void Behaviour::OnActivityChanged() {
    // Any of the callbacks may change all of this again, and then has dealt with it.
    const auto active = [this] { return IsAlive() && !IsBeingDestroyed() && gameObject().activeInHierarchy(); };
    if (active() && !std::exchange(m_awake, true)) {
        m_awakening = true;
        logging::Guarded([this] { Awake(); });
        m_awakening = false;
    }
    // A change made inside `Awake` ends here; the outer call then reads the final state, so
    // `OnEnable` cannot come before `Awake` is done.
    if (m_awakening)
        return;
    const bool running = active() && m_enabled;
    if (std::exchange(m_running, running) != running) {
        if (running)
            BehaviourLists::Add(*this);
        else
            BehaviourLists::Remove(*this);
        logging::Guarded([&] { running ? OnEnable() : OnDisable(); });
    }
    if (!active())
        StopAllCoroutines();
}

void Behaviour::OnDestroying() {
    // An object being destroyed counts as inactive, so a running behaviour gets `OnDisable` before
    // `OnDestroy`.
    OnActivityChanged();
    if (m_awake)
        logging::Guarded([this] { OnDestroy(); });
    StopAllCoroutines();
    Component::OnDestroying();
}

Ref<Coroutine> Behaviour::StartCoroutine(const Routine& routine) {
    if (!routine)
        return nullptr;
    if (IsBeingDestroyed() || !gameObject().activeInHierarchy()) {
        logging::Error(text::Format("a routine cannot start on the inactive object '{0}'", name()));
        return nullptr;
    }
    // Ended routines are swept out only when the vector would have to grow.
    if (m_coroutines.size() == m_coroutines.capacity())
        std::erase_if(m_coroutines, [](const Ref<Coroutine>& started) { return !started->keepWaiting(); });
    const Ref<Coroutine> coroutine = New<Coroutine>(routine);
    // Listed before its first step, so that a `StopAllCoroutines` in that step reaches it.
    m_coroutines.push_back(coroutine);
    coroutine->Begin();
    return coroutine;
}

void Behaviour::StopCoroutine(const Ref<Coroutine>& coroutine) {
    if (coroutine)
        coroutine->Stop();
}

void Behaviour::StopAllCoroutines() {
    for (const Ref<Coroutine>& coroutine : std::exchange(m_coroutines, {}))
        coroutine->Stop();
}
