/*
 * Copies a hierarchy in two passes. `CopyNode` first builds the objects and components and notes
 * each pair in `m_copies`; `CopyHierarchy` then fills the components' serialized fields through
 * `CopyValue`, which swaps references for the noted copies. Since the pairs exist by then, a
 * component can refer to one that comes later in the hierarchy.
 */
#include "engine/scene/Cloner.h"

namespace {

constexpr int kMaxValueDepth = 256;

} // namespace

Ref<SceneObject> Cloner::CopyHierarchy(SceneObject& root) {
    const Ref<SceneObject> copy = SceneObject::CreateDetached(root.name());
    try {
        CopyNode(root, *copy);
        // A copy of the list, because `CopyValue` appends the records it meets to `m_originals`.
        // Those are filled where they are found, not by this loop.
        for (const Ref<RefCounted>& original : std::vector(m_originals)) {
            if (Cast<Component>(original))
                CopyFields(*original, *m_copies.at(original.get()));
        }
    } catch (...) {
        // A copy that failed half-way is destroyed before the error goes on.
        Object::DestroyImmediate(copy);
        throw;
    }
    return copy;
}

void Cloner::Remember(RefCounted& original, RefCounted& copy) {
    m_originals.emplace_back(&original);
    m_copies[&original] = &copy;
}

void Cloner::CopyNode(SceneObject& source, SceneObject& target) {
    target.SetActive(source.activeSelf());
    target.set_layer(source.layer());
    target.set_tag(source.tag());
    Remember(source, target);
    Remember(source.transform(), target.transform());
    for (const Ref<Component>& component : std::vector(source.components())) {
        if (component && component->GetType().create)
            Remember(*component, *target.AddComponent(component->GetType()));
    }
    const std::vector<Transform*>& children = source.transform().children();
    for (const Ref<Transform>& child : std::vector<Ref<Transform>>(children.begin(), children.end())) {
        const Ref<SceneObject> copy = SceneObject::CreateDetached(child->name());
        copy->transform().SetParent(&target.transform(), false);
        CopyNode(child->gameObject(), *copy);
    }
}

Ref<Object> Cloner::CopyOf(const Object& original) const {
    const auto found = m_copies.find(&original);
    return found == m_copies.end() ? nullptr : Cast<Object>(found->second);
}

void Cloner::CopyFields(const RefCounted& source, RefCounted& target) {
    CopyFields(source.GetType(), &source, &target);
    target.OnAfterDeserialize();
}

void Cloner::CopyFields(const TypeInfo& type, const void* source, void* target) {
    type.ForEachField([&](const FieldInfo& field) {
        if (field.Has(FieldInfo::Serialized))
            field.Set(target, CopyValue(field.Get(source)));
    });
}

Variant Cloner::CopyValue(const Variant& value) {
    RefCounted* source = value.object();
    if (!source)
        return value;
    // Keeps shared references shared: a record held by two fields is copied once, and both new
    // fields point to that copy.
    if (const auto known = m_copies.find(source); known != m_copies.end())
        return known->second;
    if (++m_depth > kMaxValueDepth)
        throw StateError("the serialized values are nested too deeply to be copied");

    const TypeInfo& type = source->GetType();
    Variant copy = value;
    if (type.kind == TypeInfo::Kind::Collection) {
        // Collections are not noted in `m_copies`, so a list held by two fields becomes two lists.
        copy = CopyCollection(static_cast<Collection&>(*source));
    } else if (type.kind == TypeInfo::Kind::Struct) {
        void* data = static_cast<Box*>(source)->data(); // The box is a copy already.
        CopyFields(type, data, data);
    } else if (type.create && !type.IsA(typeInfoOf<Object>)) {
        const Ref<RefCounted> record = type.create();
        // Noted before its fields are copied, so a record that refers back to itself finds its
        // copy instead of recursing.
        Remember(*source, *record);
        CopyFields(*source, *record);
        copy = record;
    }
    // An engine object outside the copied hierarchy has matched no branch, and `copy` is still the
    // original reference.
    --m_depth;
    return copy;
}

Variant Cloner::CopyCollection(const Collection& source) {
    const ValueType& type = source.valueType();
    if (type.key) {
        const Ref<Collection> copy = Collection::Create(type);
        Variant key;
        Variant value;
        for (size_t position = 0; static_cast<const KeyedCollection&>(source).Next(position, key, value);)
            static_cast<KeyedCollection&>(*copy).Store(CopyValue(key), CopyValue(value));
        return copy;
    }
    const Ref<Collection> copy = source.CopyAs(type);
    auto& elements = static_cast<IndexedCollection&>(*copy);
    // Elements of the kinds below `Any` are finished with `CopyAs`; from `Any` upwards each one
    // goes through `CopyValue`, as it may hold an object.
    for (int index = 0; type.element->kind >= ValueKind::Any && index < elements.Count(); ++index)
        elements.Store(index, CopyValue(elements.Load(index)));
    return copy;
}
