#pragma once

#include "engine/scene/Coroutine.h"
#include "engine/scene/Transform.h"

/// A component that can be switched off and that gets the engine's callbacks. An error in a callback is logged
/// and the frame goes on. Within a phase, behaviours run by `CALL_ORDER`, then in the order of their creation.
class Behaviour : public Component {
public:
    SERIALIZED PROPERTY bool enabled() const { return m_enabled; }
    PROPERTY void set_enabled(bool value);
    PROPERTY bool isActiveAndEnabled() const { return m_running; }

    /// Runs the routine's first step at once. Routines end when the object is deactivated or the behaviour is
    /// destroyed, not when it is disabled. On an inactive object this logs an error and gives nothing.
    Ref<Coroutine> StartCoroutine(const Routine& routine);
    void StopCoroutine(const Ref<Coroutine>& coroutine);
    void StopAllCoroutines();

protected:
    Behaviour() = default;

    /// Once, when the object is first active, whether or not the behaviour is enabled.
    virtual void Awake() {}
    virtual void OnEnable() {}
    /// Once, before the first per-frame callback.
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    /// Only after an `Awake`.
    virtual void OnDestroy() {}

    virtual void OnApplicationFocus(bool /*hasFocus*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}
    /// A message by name from `SceneObject::SendMessage`: a clip event or a platform callback. True when taken.
    virtual bool OnMessage(std::string_view /*message*/, const Variant& /*argument*/) { return false; }

    enum class FrameStep { FixedUpdate, Update, LateUpdate };

    /// Null, as here, while `step` has work to do. A behaviour whose `step` does nothing for now gives the patch
    /// hook at the top of it, and the frame then passes it by unless a patch has replaced that body. It calls
    /// `IdleHooksChanged` when its answers change.
    NATIVE_ONLY virtual const PatchSlot* IdleHook(FrameStep /*step*/) const { return nullptr; }
    void IdleHooksChanged();

private:
    friend class BehaviourLists;
    friend class SceneObject;

    void OnActivityChanged() final;
    void OnDestroying() final;

    std::vector<Ref<Coroutine>> m_coroutines;
    bool m_enabled = true;
    bool m_awake = false;
    bool m_awakening = false;
    bool m_running = false;
    bool m_started = false;
    /// A bit for each of the frame's lists that holds the behaviour.
    uint8_t m_listed = 0;
};
