/*
 * Forwards name and component queries to the scene object that holds the component, and takes the
 * component off that object's list when it is destroyed.
 */
#include "engine/scene/Component.h"

const std::string& Component::name() const {
    // Tested with `get` because the object may be gone; the name kept by `OnDestroying` then
    // answers.
    return m_gameObject.get() ? m_gameObject.get()->name() : m_name;
}

void Component::set_name(const std::string& value) {
    gameObject().set_name(value);
}

Ref<Component> Component::GetComponent(Type type) const {
    return gameObject().GetComponent(type);
}

Ref<Component> Component::GetComponentInChildren(Type type, bool includeInactive) const {
    return gameObject().GetComponentInChildren(type, includeInactive);
}

Ref<Component> Component::GetComponentInParent(Type type, bool includeInactive) const {
    return gameObject().GetComponentInParent(type, includeInactive);
}

Array<Ref<Component>> Component::GetComponents(Type type) const {
    return gameObject().GetComponents(type);
}

Array<Ref<Component>> Component::GetComponentsInChildren(Type type, bool includeInactive) const {
    return gameObject().GetComponentsInChildren(type, includeInactive);
}

Array<Ref<Component>> Component::GetComponentsInParent(Type type, bool includeInactive) const {
    return gameObject().GetComponentsInParent(type, includeInactive);
}

void Component::OnDestroying() {
    // Has to be stored now, while `name` can still ask the object.
    m_name = name();
    if (m_gameObject)
        std::erase(m_gameObject->m_components, this);
}
