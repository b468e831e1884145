#pragma once

#include <unordered_map>

#include "engine/scene/Transform.h"

/// Copies serialized state. Records and collections are duplicated; engine objects are shared, except those
/// that this cloner has copied.
class NATIVE_ONLY Cloner {
public:
    /// A detached copy of the hierarchy.
    Ref<SceneObject> CopyHierarchy(SceneObject& root);
    /// The copy of an object or component of that hierarchy.
    Ref<Object> CopyOf(const Object& original) const;

    void CopyFields(const RefCounted& source, RefCounted& target);

private:
    void Remember(RefCounted& original, RefCounted& copy);
    void CopyNode(SceneObject& source, SceneObject& target);
    void CopyFields(const TypeInfo& type, const void* source, void* target);
    Variant CopyValue(const Variant& value);
    Variant CopyCollection(const Collection& source);

    std::unordered_map<const RefCounted*, Ref<RefCounted>> m_copies;
    /// Keeps the keys of `m_copies` from being reused, and lists the components in hierarchy order.
    std::vector<Ref<RefCounted>> m_originals;
    int m_depth = 0;
};
