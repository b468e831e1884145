/*
 * Turns the engine's trigger callbacks into delegate calls that carry a string id. IdTrigger gets
 * the id by casting itself to T and calling ReportedId, so a derived class needs no virtual
 * function for it. The id is read at each event, so a change to hudId or triggerId shows from the
 * next event on.
 */
#pragma once

#include "core/Patch.h"
#include "engine/physics/Collider.h"
#include "engine/physics/TriggerListener.h"

/// Makes its object's collider a trigger, and reports what enters, stays and leaves with the id of the class `T`.
template <class T>
class IdTrigger : public Behaviour, public TriggerListener {
public:
    NOT_SERIALIZED Delegate<void(const std::string&)> onTriggerEnter;
    NOT_SERIALIZED Delegate<void(const std::string&)> onTriggerExit;
    NOT_SERIALIZED Delegate<void(const std::string&)> onTriggerStay;

protected:
    void Awake() override {
        PATCH_HOOK(IdTrigger, "Awake", void, this);
        if (const Ref<Collider> collider = GetComponent<Collider>())
            collider->set_isTrigger(true);
    }

    void OnDestroy() override {
        PATCH_HOOK(IdTrigger, "OnDestroy", void, this);
        // Lets go of the subscribers, so a destroyed trigger no longer refers to them.
        onTriggerEnter = onTriggerExit = onTriggerStay = nullptr;
    }

    void OnTriggerEnter(Collider& other) override {
        PATCH_HOOK(IdTrigger, "OnTriggerEnter", void, this, other);
        // The cast is valid only when T itself derives from IdTrigger<T>, as HudTrigger does. The
        // id sent is this trigger's own, not that of the object entering.
        onTriggerEnter(static_cast<T*>(this)->ReportedId());
    }

    void OnTriggerStay(Collider& other) override {
        PATCH_HOOK(IdTrigger, "OnTriggerStay", void, this, other);
        onTriggerStay(static_cast<T*>(this)->ReportedId());
    }

    void OnTriggerExit(Collider& other) override {
        PATCH_HOOK(IdTrigger, "OnTriggerExit", void, this, other);
        onTriggerExit(static_cast<T*>(this)->ReportedId());
    }
};

class HudTrigger : public IdTrigger<HudTrigger> {
public:
    std::string hudId;

    std::string ReportedId() const;
};

class ChatTrigger : public IdTrigger<ChatTrigger> {
public:
    std::string triggerId;

    /// The object's trigger, if there is an object and it has one.
    static Ref<ChatTrigger> GetChat(const Ref<SceneObject>& gameObject);

    std::string ReportedId() const;
};
