/*
 * Copies values through their run-time type information in two ways. The reflection way constructs
 * an object and walks its public fields, going deeper only where the declared field type or the
 * array element allows it. The serialized way walks serialized fields with a GraphCopier, whose
 * map lives for one call and gives the same copy for an object met twice. Both keep the objects
 * they are inside on one path per thread, which limits the depth; the reflection way also relies
 * on it to detect cycles.
 */
#include "host/scripthost/cloning/CloneObject.h"

#include <unordered_map>

#include "engine/scene/Component.h"
#include "engine/scene/DataAsset.h"

namespace {

constexpr size_t kMaxDepth = 256;

/// Marks an object as being copied while it exists.
class Visit {
public:
    // Both checks come before the push: when a constructor throws, its destructor does not run, so
    // an entry pushed earlier would stay on the path for good. With a limit of 256, the 256th
    // nested object is accepted and the next one throws.
    explicit Visit(const RefCounted& object) {
        if (std::ranges::find(s_path, &object) != s_path.end())
            throw ArgumentError("cannot clone a " + std::string(object.GetType().name) + " that contains itself");
        if (s_path.size() >= kMaxDepth)
            throw RangeError("the objects to clone are nested too deeply");
        s_path.push_back(&object);
    }
    ~Visit() { s_path.pop_back(); }
    Visit(const Visit&) = delete;
    Visit& operator=(const Visit&) = delete;

private:
    // Holds only the objects between the outermost call and the current one, not everything
    // visited, so two fields may refer to the same object without counting as a cycle.
    static inline thread_local std::vector<const RefCounted*> s_path;
};

// Gives null for a nil value, for something that is no indexed collection and for one of another
// kind, such as a list where an array is asked for. The pointer is borrowed from the value.
IndexedCollection* AsSequence(const Variant& value, ValueKind kind) {
    auto* sequence = dynamic_cast<IndexedCollection*>(value.object());
    return sequence && sequence->valueType().kind == kind ? sequence : nullptr;
}

/// What `FieldInfo` takes as the object.
void* AddressOf(const Variant& value) {
    // A struct travels inside a Box, so its fields must be looked up in the boxed data and not in
    // the Box object.
    Box* box = dynamic_cast<Box*>(value.object());
    return box ? box->data() : value.object();
}

/// A new object of the same type, as its constructor without arguments leaves it.
Variant CreateLike(const Variant& target) {
    // A collection starts out empty here; the caller has to size and fill it.
    if (const auto* collection = dynamic_cast<const Collection*>(target.object()))
        return Collection::Create(collection->valueType());
    // Components are refused even if their type could be constructed.
    if (target.object() && !dynamic_cast<const Component*>(target.object())) {
        const TypeInfo& type = target.object()->GetType();
        if (type.kind == TypeInfo::Kind::Struct && type.value && type.value->create)
            return type.value->create();
        if (type.create)
            return type.create();
    }
    throw ArgumentError("cannot clone a " + target.TypeName() + ": it cannot be constructed without arguments");
}

bool IsPlainValue(ValueKind kind) {
    return kind == ValueKind::Bool || kind == ValueKind::Integer || kind == ValueKind::Float ||
           kind == ValueKind::Double || kind == ValueKind::Struct;
}

/// Arrays are cloneable, as are the classes marked so; lists, maps and sets are not.
bool IsCopiedAsField(const ValueType& declared) {
    if (declared.kind == ValueKind::Array)
        return true;
    // The declared type decides, not the object's own: a cloneable object in a field declared as
    // an uncloneable base stays shared. Data assets are shared even when marked cloneable.
    return declared.kind == ValueKind::Object && declared.type->Has(TypeInfo::Cloneable) &&
           !declared.type->IsA(typeInfoOf<DataAsset>);
}

// Looser than the rule for fields: an element's class need not be marked cloneable. Lists, maps,
// boxed structs, generic objects and data assets are kept as the same reference.
bool IsCopiedAsElement(const Variant& element) {
    if (!element.object())
        return false;
    if (dynamic_cast<const Collection*>(element.object()))
        return AsSequence(element, ValueKind::Array) != nullptr;
    const TypeInfo& type = element.object()->GetType();
    return type.kind != TypeInfo::Kind::Struct && !type.Has(TypeInfo::Generic) && !type.IsA(typeInfoOf<DataAsset>);
}

/// Gives what writing a graph and reading it back would, without the bytes in between.
class GraphCopier {
public:
    Variant Copy(const Variant& value) {
        if (!value.object())
            return value;
        // Must come before the Visit. An object that refers back to itself is found here and gets
        // its unfinished copy, whereas the Visit would throw; for graphs the Visit therefore only
        // limits depth.
        if (const auto found = m_copies.find(value.object()); found != m_copies.end())
            return found->second;

        const Visit visit(*value.object());
        auto* collection = dynamic_cast<Collection*>(value.object());
        const TypeInfo& type = value.object()->GetType();
        if (!collection && type.kind != TypeInfo::Kind::Struct && !type.Has(TypeInfo::Serializable))
            throw ArgumentError("cannot clone a " + value.TypeName() + ": it is not serializable");

        // A struct is loaded whole, so its fields that are not serialized keep the source's
        // values. In a class object they keep what the constructor gave them.
        const Variant copy =
            type.kind == TypeInfo::Kind::Struct ? type.value->load(AddressOf(value)) : CreateLike(value);
        // Recorded before the contents are copied, or a cycle would recurse until the depth limit
        // throws.
        m_copies.emplace(value.object(), copy);
        if (const auto* sequence = dynamic_cast<IndexedCollection*>(collection))
            CopyElements(*sequence, static_cast<IndexedCollection&>(*copy.object()));
        else if (collection)
            CopyEntries(static_cast<KeyedCollection&>(*collection), static_cast<KeyedCollection&>(*copy.object()));
        else
            CopyFields(type, value, copy);
        return copy;
    }

private:
    void CopyElements(const IndexedCollection& source, IndexedCollection& copy) {
        // A grid needs both of its lengths. After that, the loop fills grids and plain sequences
        // alike by flat index.
        if (source.valueType().kind == ValueKind::Grid)
            copy.Reshape(source.GetLength(0), source.GetLength(1));
        else
            copy.Resize(source.Count());
        for (int index = 0; index < copy.Count(); ++index)
            copy.Store(index, Copy(source.Load(index)));
    }

    void CopyEntries(const KeyedCollection& source, KeyedCollection& copy) {
        Variant key, value;
        for (size_t position = 0; source.Next(position, key, value);)
            copy.Store(Copy(key), Copy(value));
    }

    void CopyFields(const TypeInfo& type, const Variant& source, const Variant& copy) {
        type.ForEachField([&](const FieldInfo& field) {
            if (field.Has(FieldInfo::Serialized))
                field.Set(AddressOf(copy), Copy(field.Get(AddressOf(source))));
        });
        // Runs once this object's own fields are set. In a cycle A to B to A, the hook of B runs
        // while A may still lack its later fields.
        copy.object()->OnAfterDeserialize();
    }

    // The keys are references that keep each source alive during the copy, so a temporary box
    // cannot be freed and its address reused by another object, which would then get the wrong
    // copy.
    std::unordered_map<Ref<RefCounted>, Variant> m_copies;
};

} // namespace

Variant CloneObject::Clone(const Variant& target, bool serialized) {
    return serialized ? SerializedClone(target) : ReflectionClone(target);
}

Variant CloneObject::ReflectionClone(const Variant& target) {
    if (target.IsNil())
        throw NullError("there is nothing to clone");
    // Grids are sent along too, to be refused there as not being an array; CreateLike would accept
    // one.
    if (AsSequence(target, ValueKind::Array) || AsSequence(target, ValueKind::Grid))
        return ReflectionCloneArray(target);
    if (target.IsNumber() || target.kind() == Variant::Kind::Bool)
        return target;

    const Variant copy = CreateLike(target);
    const Visit visit(*target.object());
    target.object()->GetType().ForEachField([&](const FieldInfo& field) {
        // Read-only fields are copied too: they are what a value such as a date is made of.
        if (!field.Has(FieldInfo::Public) || field.IsProperty())
            return;
        const Variant value = field.Get(AddressOf(target));
        // The nil test comes first because ReflectionClone throws on nil, while an empty field is
        // simply copied as empty.
        if (value.IsNil() || !IsCopiedAsField(*field.type)) {
            field.Set(AddressOf(copy), value);
            return;
        }
        // An array of plain values cannot be cloned by itself, but a record that holds one can: it gets a new array
        // with the same values.
        const auto* array = AsSequence(value, ValueKind::Array);
        const bool plain = array && IsPlainValue(array->valueType().element->kind);
        field.Set(AddressOf(copy), plain ? Variant(array->CopyAs(array->valueType())) : ReflectionClone(value));
    });
    return copy;
}

Variant CloneObject::ReflectionCloneArray(const Variant& array) {
    const IndexedCollection* source = AsSequence(array, ValueKind::Array);
    if (!source || IsPlainValue(source->valueType().element->kind))
        array.ThrowNot("array of references");

    // The array joins the path as well, so an array that contains itself through its elements is
    // reported as a cycle.
    const Visit visit(*source);
    const auto copy = Cast<IndexedCollection>(Collection::Create(source->valueType()));
    copy->Resize(source->Count());
    for (int index = 0; index < copy->Count(); ++index) {
        const Variant element = source->Load(index);
        copy->Store(index, IsCopiedAsElement(element) ? ReflectionClone(element) : element);
    }
    return copy;
}

Variant CloneObject::SerializedClone(const Variant& target) {
    return GraphCopier().Copy(target);
}

Variant CloneObject::CloneList(const Variant& list, Type listType) {
    const IndexedCollection* source = dynamic_cast<IndexedCollection*>(list.object());
    if (!source)
        list.ThrowNot("list");
    // The source may be any indexed collection, so an array can become a list, but the requested
    // type must be a list type.
    if (!listType || !listType->value || listType->value->kind != ValueKind::List)
        throw ArgumentError("a list type is needed");
    return source->CopyAs(*listType->value);
}
