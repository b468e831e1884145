/*
 * Destroys, copies and finds engine objects. `Destroy` only queues; `DestroyDueObjects` later
 * hands the due entries to `DestroyImmediate`, and `DestroyNow` does the teardown. `Instantiate`
 * copies an asset by itself, but a scene object or component with its hierarchy, and places that
 * copy before it joins a parent or the active scene.
 */
#include "engine/scene/Object.h"

#include "core/Log.h"
#include "engine/scene/Cloner.h"
#include "engine/scene/DataAsset.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "engine/scene/internal/FrameLists.h"

namespace {

struct Doomed {
    Ref<Object> object;
    // Scaled time at which the entry falls due; 0 means the next pass.
    double time;
};

std::vector<Doomed>& DoomedObjects() {
    static auto* const doomed = new std::vector<Doomed>;
    return *doomed;
}

/// The scene object that `object` is or belongs to; null for an asset.
SceneObject* OwnerOf(Object& object) {
    if (auto* component = dynamic_cast<Component*>(&object))
        return &component->gameObject();
    return dynamic_cast<SceneObject*>(&object);
}

/// `place` positions the copy before it comes to life.
template <class Place>
Ref<Object> InstantiateHierarchy(Object& original, SceneObject& root, const Ref<Transform>& parent, Place&& place) {
    // A pointer that is set while the reference tests false is a destroyed parent. It raises an
    // error, whereas a null parent means the active scene.
    if (parent.get() && !parent)
        lifetime::ThrowUnusable(parent.get());
    Cloner cloner;
    const Ref<SceneObject> copy = cloner.CopyHierarchy(root);
    copy->set_name(root.name() + "(Clone)");
    try {
        // `place` returns whether the pose it leaves is a world pose that `SetParent` must
        // preserve; false keeps the local values as they are.
        const bool worldPositionStays = place(copy->transform());
        if (parent)
            copy->transform().SetParent(parent, worldPositionStays);
        else
            SceneManager::GetActiveScene().Adopt(*copy);
    } catch (...) {
        // Without this a copy that could not be placed would be left behind half set up.
        Object::DestroyImmediate(copy);
        throw;
    }
    // For a component the caller gets the copied component, not the scene object that was copied
    // around it.
    return cloner.CopyOf(original);
}

void RefuseTransform(const Ref<Object>& object) {
    if (Cast<Transform>(object))
        throw ArgumentError("a transform cannot be destroyed by itself; destroy its scene object");
}

} // namespace

Object::Object() {
    static std::atomic<int> lastId = 0;
    // Ids start at 1 and rise, which lets `Roster` visit its members oldest first by sorting on
    // them.
    m_instanceId = ++lastId;
}

const std::string& Object::name() const {
    return m_name;
}

void Object::set_name(const std::string& value) {
    m_name = value;
}

std::string Object::ToString() const {
    return name() + " (" + (IsAlive() ? "" : "destroyed ") + GetType().name + ")";
}

void Object::Destroy(const Ref<Object>& object, float delay) {
    if (!object)
        return;
    RefuseTransform(object);
    // At time 12.5 a delay of 2 gives 14.5. An object may be queued twice: the later entry finds
    // it destroyed and does nothing.
    DoomedObjects().push_back({object, delay > 0.0f ? Time::timeAsDouble() + delay : 0.0});
}

void Object::DestroyImmediate(const Ref<Object>& object) {
    if (object) {
        RefuseTransform(object);
        object->DestroyNow();
    }
}

void Object::DestroyNow() {
    // The flag is set before any callback runs, so a nested attempt to destroy the same object
    // returns here.
    if (!IsAlive() || std::exchange(m_destroying, true))
        return;
    // Callers may be running a member of an object that nothing else keeps.
    lifetime::KeepUntilFrameEnd(*this);
    // Runs before `MarkDestroyed` because overrides may still use the object as a live one. An
    // error is logged, and the teardown goes on.
    logging::Guarded([&] { OnDestroying(); });
    MarkDestroyed();
    DropReferences();
}

void Object::DontDestroyOnLoad(Object& object) {
    // Only a root can be adopted, so the whole tree moves even when a child is given. Assets and
    // objects outside a scene are ignored.
    if (SceneObject* owner = OwnerOf(object); owner && owner->scene())
        SceneManager::PersistentScene().Adopt(owner->transform().root().gameObject());
}

Ref<Object> Object::CloneAsset() const {
    const TypeInfo& type = GetType();
    if (!type.create)
        throw ArgumentError(std::string("a ") + type.name + " cannot be instantiated");
    const Ref<Object> copy = Cast<Object>(type.create());
    Cloner().CopyFields(*this, *copy);
    return copy;
}

Ref<Object> Object::Instantiate(Object& original) {
    return Instantiate(original, nullptr, true);
}

Ref<Object> Object::Instantiate(Object& original, const Ref<Transform>& parent, bool worldPositionStays) {
    SceneObject* root = OwnerOf(original);
    if (!root) {
        const Ref<Object> copy = original.CloneAsset();
        copy->set_name(original.name() + "(Clone)");
        return copy;
    }
    return InstantiateHierarchy(original, *root, parent, [&](Transform& copy) {
        // The copy has no parent yet and holds only local values, so it is given the original's
        // world pose first. With a plain parent at x = 10 and the original at local x = 2, the
        // copy goes to 12.
        if (worldPositionStays && root->transform().parent()) {
            copy.SetPositionAndRotation(root->transform().position(), root->transform().rotation());
            copy.set_localScale(root->transform().lossyScale());
        }
        return worldPositionStays;
    });
}

Ref<Object> Object::Instantiate(Object& original, Vector3 position, Quaternion rotation) {
    return Instantiate(original, position, rotation, nullptr);
}

Ref<Object> Object::Instantiate(Object& original, Vector3 position, Quaternion rotation, const Ref<Transform>& parent) {
    SceneObject* root = OwnerOf(original);
    if (!root)
        return Instantiate(original);
    return InstantiateHierarchy(original, *root, parent, [&](Transform& copy) {
        // The arguments are in world space and are converted to the parent's space here, hence the
        // false below. With the parent turned 90 degrees about an axis and 120 wanted about the
        // same one, the local turn is 30.
        copy.set_localPosition(parent ? parent->InverseTransformPoint(position) : position);
        copy.set_localRotation(parent ? Quaternion::Inverse(parent->rotation()) * rotation : rotation);
        return false;
    });
}

Ref<Object> Object::FindObjectOfType(Type type) {
    const Array<Ref<Object>> all = FindObjectsOfType(type);
    return all.IsEmpty() ? nullptr : all[0];
}

Array<Ref<Object>> Object::FindObjectsOfType(Type type) {
    // Scene objects are not components, so the search looks for their transforms and returns the
    // owners.
    const bool wantsObjects = &*type == &typeInfoOf<SceneObject>;
    Array<Ref<Object>> found;
    for (const Ref<SceneObject>& root : SceneManager::AllRoots()) {
        if (!root->activeInHierarchy())
            continue;
        for (const Ref<Component>& component : root->GetComponentsInChildren(wantsObjects ? TypeOf<Transform>() : type))
            found.Add(wantsObjects ? Ref<Object>(&component->gameObject()) : Ref<Object>(component));
    }
    return found;
}

Ref<DataAsset> DataAsset::CreateInstance(Type type) {
    if (!type->IsA(typeInfoOf<DataAsset>) || !type->create)
        throw ArgumentError(std::string(type->name) + " is not a data asset that can be created");
    return Cast<DataAsset>(type->create());
}

void DestroyDueObjects(bool all) {
    // Destroying an object can doom more of them.
    std::vector<Doomed>& doomed = DoomedObjects();
    size_t kept = 0;
    // Destroying can append to the vector and move its buffer, so the loop uses indices, reads the
    // size anew and moves each entry out first. Appended entries are handled in the same pass.
    for (size_t index = 0; index < doomed.size(); ++index) {
        Doomed entry = std::move(doomed[index]);
        // Waiting entries are packed to the front. `kept` never passes `index`, so no unread entry
        // is overwritten: of due, waiting, due, the second moves to slot 0 and the size becomes 1.
        if (entry.object && !all && entry.time > Time::timeAsDouble())
            doomed[kept++] = std::move(entry);
        else
            Object::DestroyImmediate(entry.object);
    }
    doomed.resize(kept);
}
