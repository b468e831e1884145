#pragma once

#include <string_view>
#include <vector>

#include "engine/scene/Object.h"

class Component;
class Scene;

/// A node of a scene: a transform and the components on it. It lives until it is destroyed or its scene unloads.
class SceneObject final : public Object {
public:
    explicit SceneObject(const std::string& name = "New Object");
    SceneObject(const std::string& name, const std::vector<Type>& components);
    ~SceneObject() override;

    /// An object outside every scene, which is never active in the hierarchy: a template, or a hierarchy that is
    /// still being filled. `Scene::Adopt`, or a parent in a scene, brings it to life.
    NATIVE_ONLY static Ref<SceneObject> CreateDetached(const std::string& name);

    PROPERTY Transform& transform() const;
    PROPERTY SceneObject& gameObject() { return *this; }
    /// Absent for a template.
    PROPERTY Ref<Scene> scene() const;
    PROPERTY bool activeSelf() const { return m_activeSelf; }
    PROPERTY bool activeInHierarchy() const { return m_activeInHierarchy; }
    /// 0 to 31.
    PROPERTY int layer() const { return m_layer; }
    PROPERTY void set_layer(int value);
    PROPERTY const std::string& tag() const { return m_tag; }
    PROPERTY void set_tag(const std::string& value) { m_tag = value; }

    void SetActive(bool value);
    bool CompareTag(std::string_view tag) const { return m_tag == tag; }

    /// On an active object the component's `Awake` and `OnEnable` run inside the call.
    Ref<Component> AddComponent(Type type);

    /// The searches go in component order; through children depth first, starting here.
    Ref<Component> GetComponent(Type type) const;
    Ref<Component> GetComponentInChildren(Type type, bool includeInactive = false) const;
    Ref<Component> GetComponentInParent(Type type, bool includeInactive = false) const;
    Array<Ref<Component>> GetComponents(Type type) const;
    Array<Ref<Component>> GetComponentsInChildren(Type type, bool includeInactive = false) const;
    Array<Ref<Component>> GetComponentsInParent(Type type, bool includeInactive = false) const;

    /// Offers a named message to each behaviour's `OnMessage`. False when none took it.
    bool SendMessage(std::string_view message, const Variant& argument = {});

    /// The first active object with the name, or with the path when it holds a "/".
    static Ref<SceneObject> Find(std::string_view name);
    static Ref<SceneObject> FindWithTag(std::string_view tag);

    /// In the order added, the transform first. Copy it before calling anything that may change it.
    NATIVE_ONLY const std::vector<Ref<Component>>& components() const { return m_components; }
    /// Adds a component that belongs to no object yet.
    NATIVE_ONLY void Attach(Component& component);

    template <class T>
    NATIVE_ONLY Ref<T> AddComponent() {
        Ref<T> component = New<T>();
        Attach(*component);
        return component;
    }

    template <class T>
    NATIVE_ONLY Ref<T> GetComponent() const {
        for (const Ref<Component>& component : m_components) {
            if (Ref<T> match = Cast<T>(component))
                return match;
        }
        return nullptr;
    }

    template <class T>
    NATIVE_ONLY Ref<T> GetOrAddComponent() {
        Ref<T> component = GetComponent<T>();
        return component ? component : AddComponent<T>();
    }

    template <class T>
    NATIVE_ONLY Ref<T> GetComponentInChildren(bool includeInactive = false) const {
        return Cast<T>(GetComponentInChildren(TypeOf<T>(), includeInactive));
    }

    template <class T>
    NATIVE_ONLY Ref<T> GetComponentInParent(bool includeInactive = false) const {
        return Cast<T>(GetComponentInParent(TypeOf<T>(), includeInactive));
    }

    template <class T>
    NATIVE_ONLY std::vector<Ref<T>> GetComponents() const {
        return AllAs<T>(GetComponents(TypeOf<T>()));
    }

    template <class T>
    NATIVE_ONLY std::vector<Ref<T>> GetComponentsInChildren(bool includeInactive = false) const {
        return AllAs<T>(GetComponentsInChildren(TypeOf<T>(), includeInactive));
    }

    template <class T>
    NATIVE_ONLY std::vector<Ref<T>> GetComponentsInParent(bool includeInactive = false) const {
        return AllAs<T>(GetComponentsInParent(TypeOf<T>(), includeInactive));
    }

protected:
    void OnDestroying() override;

private:
    friend class Component;
    friend class Scene;
    friend class Transform;

    struct Detached {};
    SceneObject(Detached, const std::string& name);

    template <class T>
    static std::vector<Ref<T>> AllAs(const Array<Ref<Component>>& components) {
        std::vector<Ref<T>> result;
        for (const Ref<Component>& component : components.items())
            result.push_back(Cast<T>(component));
        return result;
    }

    /// Brings `activeInHierarchy` of this object and its descendants up to date and runs the callbacks that follow.
    void RefreshActivity();
    static void NotifyActivity(std::vector<Ref<Component>>& affected);
    void PropagateActivity(bool parentActive, std::vector<Ref<Component>>& affected);

    Ref<Transform> m_transform;
    std::vector<Ref<Component>> m_components;
    std::string m_tag = "Untagged";
    int m_layer = 0;
    bool m_activeSelf = true;
    bool m_activeInHierarchy = false;
};
