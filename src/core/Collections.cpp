/*
 * Holds what collections share whatever their element type: their script-visible type, conversion
 * from one collection type to another, and the size checks and errors. Conversion starts in From,
 * which hands back the same object when the type already fits and otherwise goes through CopyAs,
 * where elements pass one by one as Variants.
 */
#include "core/Collections.h"

#include <algorithm>
#include <mutex>
#include <unordered_map>

#include "core/Format.h"

namespace {

bool IsSequence(ValueKind kind) {
    return kind == ValueKind::List || kind == ValueKind::Array;
}

// CopyAs has made sure that a grid is only copied from a grid, so the source's two lengths can be
// relied on here.
void CopyElements(const IndexedCollection& source, IndexedCollection& target) {
    if (target.valueType().kind == ValueKind::Grid)
        target.Reshape(source.GetLength(0), source.GetLength(1));
    else
        target.Resize(source.Count());
    for (int index = 0; index < source.Count(); ++index)
        target.Store(index, source.Load(index));
}

void CopyEntries(const KeyedCollection& source, KeyedCollection& target) {
    Variant key;
    Variant value;
    for (size_t position = 0; source.Next(position, key, value);)
        target.Store(key, value);
}

} // namespace

const TypeInfo& Collection::GetType() const {
    static constexpr const char* kNames[] = {"list", "array", "map", "set", "2-D array"};
    // One type a collection type, so that a script can name the type of a collection it holds: the type that a
    // header names, or one named by its kind alone.
    static std::mutex mutex;
    // Keyed by the address of the ValueType, so a collection type must return the same object each
    // time. The map and the types made here are never freed, as callers keep references to them.
    static auto* const types = new std::unordered_map<const ValueType*, const TypeInfo*>;
    const ValueType& value = valueType();
    const std::scoped_lock lock(mutex);
    // A reference to the map's slot, which is null when first seen; assigning to it below fills
    // the cache.
    const TypeInfo*& type = (*types)[&value];
    if (!type) {
        const auto named = std::ranges::find_if(types::All(), [&](const TypeInfo* known) {
            return known->kind == TypeInfo::Kind::Collection && known->value == &value;
        });
        if (named != types::All().end()) {
            type = *named;
        } else {
            auto* made = new TypeInfo;
            // The names follow the order of ValueKind from List on, so the two must change
            // together.
            made->name = kNames[static_cast<int>(value.kind) - static_cast<int>(ValueKind::List)];
            made->kind = TypeInfo::Kind::Collection;
            made->value = &value;
            type = made;
        }
    }
    return *type;
}

std::string Collection::ToString() const {
    return text::Format("{0} ({1})", valueType().Name(), Count());
}

Ref<Collection> Collection::Create(const ValueType& type) {
    return Ref<Collection>::Unchecked(type.create().object());
}

Ref<Collection> Collection::CopyAs(const ValueType& target) const {
    const ValueKind kind = valueType().kind;
    // Lists and arrays convert into each other; other kinds need the same kind. This check is also
    // what makes the static casts below valid.
    if (kind != target.kind && !(IsSequence(kind) && IsSequence(target.kind)))
        throw CastError(target.Name() + " expected, got " + valueType().Name());
    Ref<Collection> copy = Create(target);
    if (target.key)
        CopyEntries(static_cast<const KeyedCollection&>(*this), static_cast<KeyedCollection&>(*copy));
    else
        CopyElements(static_cast<const IndexedCollection&>(*this), static_cast<IndexedCollection&>(*copy));
    return copy;
}

Ref<Collection> Collection::From(const Variant& value, const ValueType& type) {
    if (value.IsNil())
        return nullptr;
    if (!value.object() || value.object()->GetType().kind != TypeInfo::Kind::Collection)
        value.ThrowNot(type.Name());
    auto* collection = static_cast<Collection*>(value.object());
    // With the same type the caller shares the original, so its writes are seen there; a converted
    // copy is separate.
    return collection->valueType().create == type.create ? collection : collection->CopyAs(type);
}

void IndexedCollection::Reshape(int lengthX, int lengthY) {
    // Each length is checked before the product, as -2 by -3 would otherwise pass as 6. A bad size
    // throws before Clear, so the old elements remain.
    const size_t count = CheckSize(static_cast<int64_t>(CheckSize(lengthX) * CheckSize(lengthY)));
    Clear();
    Resize(static_cast<int>(count));
    m_lengthX = lengthX;
    m_lengthY = lengthY;
}

int IndexedCollection::GetLength(int dimension) const {
    return CheckIndex(dimension, 2) == 0 ? m_lengthX : m_lengthY;
}

size_t IndexedCollection::CheckSize(int64_t count) {
    if (count < 0 || count > kMaxCollectionSize)
        throw RangeError(text::Format("the size {0} is outside 0 to {1}", count, kMaxCollectionSize));
    return static_cast<size_t>(count);
}

void IndexedCollection::ThrowBadIndex(int index, size_t count) {
    throw RangeError(text::Format("index {0} is out of range for a length of {1}", index, count));
}

void IndexedCollection::ThrowBadCell(int x, int y) const {
    throw RangeError(text::Format("index ({0}, {1}) is out of range for {2} by {3}", x, y, m_lengthX, m_lengthY));
}

void collections::ThrowMissingKey(const Variant& key) {
    throw RangeError(text::Format("the key '{0}' is not in the map", key));
}

void collections::ThrowDuplicateKey(const Variant& key) {
    throw ArgumentError(text::Format("the key '{0}' is already in the map", key));
}
