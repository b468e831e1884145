#pragma once

#include "engine/scene/SceneObject.h"

/// Something attached to a scene object. Derive from `Behaviour` to get callbacks.
class Component : public Object {
public:
    /// Both throw `NullError` once the component is destroyed.
    PROPERTY SceneObject& gameObject() const { return *m_gameObject; }
    PROPERTY Transform& transform() const { return gameObject().transform(); }

    /// The object's name; a husk remembers it.
    ALLOW_DESTROYED PROPERTY const std::string& name() const override;
    PROPERTY void set_name(const std::string& value) override;
    PROPERTY const std::string& tag() const { return gameObject().tag(); }
    PROPERTY void set_tag(const std::string& value) { gameObject().set_tag(value); }

    bool CompareTag(std::string_view tag) const { return gameObject().CompareTag(tag); }

    Ref<Component> GetComponent(Type type) const;
    Ref<Component> GetComponentInChildren(Type type, bool includeInactive = false) const;
    Ref<Component> GetComponentInParent(Type type, bool includeInactive = false) const;
    Array<Ref<Component>> GetComponents(Type type) const;
    Array<Ref<Component>> GetComponentsInChildren(Type type, bool includeInactive = false) const;
    Array<Ref<Component>> GetComponentsInParent(Type type, bool includeInactive = false) const;

    template <class T>
    NATIVE_ONLY Ref<T> GetComponent() const {
        return gameObject().GetComponent<T>();
    }

protected:
    Component() = default;

    /// The object's `activeInHierarchy` may have changed, or the component has just been attached.
    virtual void OnActivityChanged() {}
    void OnDestroying() override;

private:
    friend class SceneObject;

    Ref<SceneObject> m_gameObject;
};
