#pragma once

#include "core/Variant.h"

/// Copies native records, arrays and lists for scripts. Every failure is an error for the caller.
class CloneObject {
public:
    static Variant Clone(const Variant& target, bool serialized = false);

    /// A new object with the same public fields, read-only ones included. Only a field of a `CLONEABLE` class is
    /// copied in turn, and a cycle of those is an error.
    static Variant ReflectionClone(const Variant& target);
    /// A new array of references, with a `ReflectionClone` of each record and array in it.
    static Variant ReflectionCloneArray(const Variant& array);

    /// A copy of the whole graph of serialized fields, in which shared objects stay shared. Every class in it must
    /// be `SERIALIZABLE`.
    static Variant SerializedClone(const Variant& target);

    /// A new list of `listType` with the same items.
    static Variant CloneList(const Variant& list, Type listType);
};
