/*
 * Builds scene nodes, searches them, and carries activity and destruction through their hierarchy.
 * An activity change runs in two passes: the flags of the whole subtree are settled first while
 * the affected components are gathered, and only then do the callbacks run. The component searches
 * share templates that walk down or up and hand matches to a functor, whose answer decides whether
 * the walk goes on. The transform is the first entry of the component list from construction on,
 * and the activity and destruction code relies on that place.
 */
#include "engine/scene/SceneObject.h"

#include "core/Format.h"
#include "core/Log.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/NameLookups.h"
#include "engine/scene/Scene.h"

namespace {

using Components = Array<Ref<Component>>;

/// These call `found` for each match until it answers true, and say whether it did.
template <class Found>
bool SearchObject(const SceneObject& object, const TypeInfo& type, Found& found) {
    return std::ranges::any_of(object.components(), [&](const Ref<Component>& component) {
        return type.Matches(*component.get()) && found(component);
    });
}

template <class Found>
bool SearchDown(const SceneObject& object, const TypeInfo& type, bool includeInactive, Found& found) {
    // The starting object is searched even when it is inactive; the filter applies to its
    // descendants only. It reads `activeSelf`, so that it also works in a detached hierarchy,
    // where nothing is active in the hierarchy.
    return SearchObject(object, type, found) ||
           std::ranges::any_of(object.transform().children(), [&](const Transform* child) {
               return (includeInactive || child->gameObject().activeSelf()) &&
                      SearchDown(child->gameObject(), type, includeInactive, found);
           });
}

template <class Found>
bool SearchUp(const SceneObject& object, const TypeInfo& type, bool includeInactive, Found& found) {
    for (Ref<Transform> node = &object.transform(); node; node = node->parent()) {
        const SceneObject& owner = node->gameObject();
        // Outside a scene `activeInHierarchy` is false throughout, so the object's own flag stands
        // in for it. An inactive ancestor is skipped, but the walk goes on above it.
        const bool active = owner.scene() ? owner.activeInHierarchy() : owner.activeSelf();
        if ((includeInactive || active) && SearchObject(owner, type, found))
            return true;
    }
    return false;
}

struct First {
    Ref<Component> result;
    bool operator()(const Ref<Component>& component) {
        result = component;
        return true;
    }
};

// Answers false to every match, which keeps the search running to its end; the search's own result
// then says nothing about matches.
struct All {
    Components result;
    bool operator()(const Ref<Component>& component) const {
        result.Add(component);
        return false;
    }
};

/// The first active object, depth first, for which `select` gives something.
template <class Select>
Ref<SceneObject> FindActive(SceneObject& object, const Select& select) {
    // Everything below an inactive object is inactive too, so the whole branch can be dropped.
    if (!object.activeInHierarchy())
        return nullptr;
    if (Ref<SceneObject> found = select(object))
        return found;
    for (const Transform* child : object.transform().children()) {
        if (Ref<SceneObject> found = FindActive(child->gameObject(), select))
            return found;
    }
    return nullptr;
}

template <class Select>
Ref<SceneObject> FindActive(const Select& select) {
    for (const Ref<SceneObject>& root : SceneManager::AllRoots()) {
        if (Ref<SceneObject> found = FindActive(*root, select))
            return found;
    }
    return nullptr;
}

void CheckAddable(const TypeInfo& type) {
    if (!type.IsA(typeInfoOf<Component>) || !type.create)
        throw ArgumentError(std::string(type.name) + " is not a component that can be added");
}

} // namespace

// Links the object and its transform both ways but enters no scene, so `m_activeInHierarchy` stays
// false.
SceneObject::SceneObject(Detached, const std::string& name) : m_transform(Ref<Transform>::Adopt(new Transform)) {
    m_name = name;
    m_transform->m_gameObject = this;
    m_components.push_back(m_transform);
}

// The flag can be set directly, without `RefreshActivity`, because the transform is the only
// component and nothing needs a callback yet.
SceneObject::SceneObject(const std::string& name) : SceneObject(Detached{}, name) {
    SceneManager::GetActiveScene().Link(*m_transform);
    m_activeInHierarchy = true;
}

// The comma expression checks every type before the delegated constructor links the object into
// the scene, so an unsuitable type throws while the scene is still unchanged.
SceneObject::SceneObject(const std::string& name, const std::vector<Type>& components)
    : SceneObject((std::ranges::for_each(components, [](Type type) { CheckAddable(*type); }), name)) {
    // The scene holds the object by now, so no error may leave the constructor.
    for (const Type type : components)
        logging::Guarded([&] { AddComponent(type); });
}

SceneObject::~SceneObject() = default;

Ref<SceneObject> SceneObject::CreateDetached(const std::string& name) {
    return Ref<SceneObject>::Adopt(new SceneObject(Detached{}, name));
}

Transform& SceneObject::transform() const {
    if (!IsAlive())
        lifetime::ThrowUnusable(this);
    return *m_transform;
}

// The scene is read from the root, so a child needs no update of its own when its root changes
// scene.
Ref<Scene> SceneObject::scene() const {
    return transform().root().m_scene;
}

void SceneObject::set_layer(int value) {
    if (value < 0 || value > 31)
        throw RangeError(text::Format("layer {0} is outside 0 to 31", value));
    m_layer = value;
}

void SceneObject::SetActive(bool value) {
    if (std::exchange(m_activeSelf, value) != value)
        RefreshActivity();
}

void SceneObject::RefreshActivity() {
    const Transform* parent = transform().m_parent;
    std::vector<Ref<Component>> affected;
    // For a root, being in a scene takes the place of an active parent.
    PropagateActivity(parent ? parent->gameObject().m_activeInHierarchy : m_transform->m_scene != nullptr, affected);
    NotifyActivity(affected);
}

void SceneObject::PropagateActivity(bool parentActive, std::vector<Ref<Component>>& affected) {
    const bool active = parentActive && m_activeSelf && !IsBeingDestroyed();
    // Descendants depend on this object only through this flag, so an unchanged flag ends the
    // walk. Deactivating a child of an inactive parent therefore runs no callbacks.
    if (std::exchange(m_activeInHierarchy, active) == active)
        return;
    affected.insert(affected.end(), m_components.begin() + 1, m_components.end());
    for (const Transform* child : m_transform->m_children)
        child->gameObject().PropagateActivity(active, affected);
}

void SceneObject::NotifyActivity(std::vector<Ref<Component>>& affected) {
    // A stable sort keeps the gathered order among equal `callOrder` values: parents before
    // children, and components as they were added.
    std::ranges::stable_sort(affected, {},
                             [](const Ref<Component>& component) { return component->GetType().callOrder; });
    for (const Ref<Component>& component : affected) {
        // A callback that ran earlier in this loop may have destroyed a later component.
        if (component)
            component->OnActivityChanged();
    }
}

Ref<Component> SceneObject::AddComponent(Type type) {
    CheckAddable(*type);
    const Ref<Component> component = Cast<Component>(type->create());
    Attach(*component);
    return component;
}

void SceneObject::Attach(Component& component) {
    if (IsBeingDestroyed())
        throw NullError("a component cannot be added to a destroyed object");
    if (component.m_gameObject.get())
        throw StateError("the component already belongs to an object");
    component.m_gameObject = this;
    m_components.emplace_back(&component);
    // Comes last, so that the callbacks already find the component on its object.
    component.OnActivityChanged();
}

Ref<Component> SceneObject::GetComponent(Type type) const {
    First first;
    SearchObject(*this, *type, first);
    return first.result;
}

Ref<Component> SceneObject::GetComponentInChildren(Type type, bool includeInactive) const {
    First first;
    SearchDown(*this, *type, includeInactive, first);
    return first.result;
}

Ref<Component> SceneObject::GetComponentInParent(Type type, bool includeInactive) const {
    First first;
    SearchUp(*this, *type, includeInactive, first);
    return first.result;
}

Components SceneObject::GetComponents(Type type) const {
    All all;
    SearchObject(*this, *type, all);
    return all.result;
}

Components SceneObject::GetComponentsInChildren(Type type, bool includeInactive) const {
    All all;
    SearchDown(*this, *type, includeInactive, all);
    return all.result;
}

Components SceneObject::GetComponentsInParent(Type type, bool includeInactive) const {
    All all;
    SearchUp(*this, *type, includeInactive, all);
    return all.result;
}

bool SceneObject::SendMessage(std::string_view message, const Variant& argument) {
    bool taken = false;
    for (const Ref<Behaviour>& behaviour : GetComponents<Behaviour>()) {
        // Later behaviours get the message even after one has taken it. A false from `Guarded`
        // also counts as taken. The right side is evaluated before the outer `taken` is read, so
        // the inner assignment is not lost.
        if (behaviour && behaviour->m_awake)
            taken |= !logging::Guarded([&] { taken |= behaviour->OnMessage(message, argument); });
    }
    return taken;
}

Ref<SceneObject> SceneObject::Find(std::string_view name) {
    lookups::CountByName();
    const bool fromRoot = name.starts_with('/');
    name.remove_prefix(fromRoot ? 1 : 0);
    // For "/A/B/C" the prefix is gone by now: the walk looks for a parentless "A", and its
    // transform then resolves "B/C". Without a slash `substr` yields the whole name.
    const size_t slash = name.find('/');
    return FindActive([&](SceneObject& object) -> Ref<SceneObject> {
        if (object.m_name != name.substr(0, slash) || (fromRoot && object.m_transform->m_parent))
            return nullptr;
        if (slash == std::string_view::npos)
            return &object;
        const Ref<Transform> found = object.m_transform->Find(name.substr(slash + 1));
        // `Transform::Find` ignores activity, so the object it found is tested here.
        return found && found->gameObject().m_activeInHierarchy ? &found->gameObject() : nullptr;
    });
}

Ref<SceneObject> SceneObject::FindWithTag(std::string_view tag) {
    lookups::CountByName();
    return FindActive([&](SceneObject& object) { return Ref<SceneObject>(object.m_tag == tag ? &object : nullptr); });
}

void SceneObject::OnDestroying() {
    // Switches the subtree off first, since `PropagateActivity` counts an object being destroyed
    // as inactive. The callbacks thus run while components and children are still in place.
    RefreshActivity();
    // Iterates over a copy, so that the list may change while the components are destroyed.
    for (const Ref<Component>& component : std::vector(m_components.begin() + 1, m_components.end()))
        component.get()->DestroyNow();

    // The last child goes first, which makes unlinking it cheap.
    while (!m_transform->m_children.empty()) {
        const Ref<Transform> child = m_transform->m_children.back();
        child->gameObject().DestroyNow();
        if (child && child->m_parent == m_transform.get())
            child->Unlink(); // Its destruction began further up the call stack.
    }
    // Goes last because the steps above still use the transform and its child list; its own
    // `OnDestroying` then takes the object out of its parent or scene.
    m_transform->DestroyNow();
}
