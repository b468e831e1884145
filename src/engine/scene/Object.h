#pragma once

#include <string>

#include "core/Collections.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

class Transform;

/// Base of everything the engine can destroy: scene objects, components and assets. Destroying one leaves a husk
/// that is not `alive` and has dropped its references and callbacks. Main thread only.
class Object : public RefCounted {
public:
    ALLOW_DESTROYED PROPERTY virtual const std::string& name() const;
    PROPERTY virtual void set_name(const std::string& value);
    ALLOW_DESTROYED PROPERTY bool alive() const { return IsAlive(); }

    /// Unique in a run, and larger for objects created later.
    ALLOW_DESTROYED int GetInstanceID() const { return m_instanceId; }
    ALLOW_DESTROYED std::string ToString() const override;

    /// Destroys the object at the end of the frame, or of the first frame `delay` scaled seconds from now.
    /// An absent or destroyed object is ignored.
    static void Destroy(const Ref<Object>& object, float delay = 0.0f);
    static void DestroyImmediate(const Ref<Object>& object);
    /// Keeps the root of a scene object or component across scene loads.
    static void DontDestroyOnLoad(Object& object);

    /// A copy of the serialized state, named "<name>(Clone)". A scene object or component is copied with its whole
    /// hierarchy, and references into that hierarchy lead to the copies.
    static Ref<Object> Instantiate(Object& original);
    static Ref<Object> Instantiate(Object& original, const Ref<Transform>& parent, bool worldPositionStays = false);
    static Ref<Object> Instantiate(Object& original, Vector3 position, Quaternion rotation);
    static Ref<Object> Instantiate(Object& original, Vector3 position, Quaternion rotation,
                                   const Ref<Transform>& parent);

    /// Components of the type on active objects, in hierarchy order.
    static Ref<Object> FindObjectOfType(Type type);
    static Array<Ref<Object>> FindObjectsOfType(Type type);

protected:
    Object();

    /// Releases what the object owns. It runs once, while the object is still alive.
    virtual void OnDestroying() {}
    /// The copy that `Instantiate` gives of an asset; by default a new instance with the serialized fields.
    virtual Ref<Object> CloneAsset() const;

    bool IsBeingDestroyed() const { return m_destroying; }

    std::string m_name;

private:
    friend class SceneObject;

    void DestroyNow();

    int m_instanceId;
    bool m_destroying = false;
};

/// `Object::Instantiate` with the original's type.
template <class T, class... Args>
Ref<T> InstantiateAs(T& original, Args&&... arguments) {
    return Cast<T>(Object::Instantiate(original, std::forward<Args>(arguments)...));
}
