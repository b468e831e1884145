#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <typeinfo>

#include "core/Ref.h"

class Variant;
struct PatchSlot;

namespace lua {
struct ClassBinding;
}

enum class ValueKind : uint8_t {
    Bool,
    Integer,
    Float,
    Double,
    String,
    Bytes,
    Any,
    Type,
    Struct,
    Object,
    List,
    Array,
    Map,
    Set,
    Grid,
    Delegate,
    Routine,
};

/// Describes a C++ type that a field, parameter or element can have. Get one as `valueTypeOf<T>`.
struct ValueType {
    ValueKind kind;
    /// Whether nil is a value of the type.
    bool nullable = false;
    /// The range of an integer or enumeration.
    int64_t min = 0;
    int64_t max = 0;
    /// The class, struct or enumeration, where there is one.
    const TypeInfo* type = nullptr;
    /// A collection's elements; for a map, its values.
    const ValueType* element = nullptr;
    /// A map's keys or a set's members.
    const ValueType* key = nullptr;
    Variant (*load)(const void* address) = nullptr;
    /// Throws `CastError` when the value does not fit.
    void (*store)(void* address, const Variant& value) = nullptr;
    /// The default value; for a collection, a new empty one.
    Variant (*create)() = nullptr;

    bool IsCollection() const { return kind >= ValueKind::List && kind <= ValueKind::Grid; }
    /// As messages show it, for example "list of Engine.Vector3".
    std::string Name() const;
};

/// An instance field, or a property that is stored like one.
struct FieldInfo {
    enum Flags : uint8_t { Public = 1, ReadOnly = 2, Serialized = 4, AllowDestroyed = 8 };

    const char* name;
    const ValueType* type;
    uint8_t flags;
    size_t offset = 0;
    /// Set for a property, which has no offset.
    Variant (*getter)(void* object) = nullptr;
    void (*setter)(void* object, const Variant& value) = nullptr;

    bool Has(Flags flag) const { return (flags & flag) != 0; }
    bool IsProperty() const { return getter != nullptr; }

    /// `object` is the address of a counted object, or `Box::data()` of a struct.
    Variant Get(const void* object) const;
    void Set(void* object, const Variant& value) const;
};

struct EnumMember {
    const char* name;
    int64_t value;
};

struct Conversion {
    const TypeInfo* target;
    Variant (*convert)(const void* value);
};

/// What the generator found out about a class, struct or enumeration. Get one as `typeInfoOf<T>`.
struct TypeInfo {
    enum class Kind : uint8_t { Unexported, Class, Interface, Struct, Static, Enum, Collection };
    enum Flags : uint8_t { Cloneable = 1, Serializable = 2, Generic = 4 };

    /// The path under `CS`, for example "Engine.Transform".
    const char* name = "native object";
    Kind kind = Kind::Unexported;
    uint8_t flags = 0;
    int callOrder = 0;
    const TypeInfo* base = nullptr;
    /// The type's own public and serialized fields, in declaration order.
    std::span<const FieldInfo> fields{};
    /// The names of the virtual operations that the class itself declares.
    std::span<const char* const> virtuals{};
    std::span<const EnumMember> members{};
    std::span<const Conversion> conversions{};
    /// A struct, or a named collection type, as a value.
    const ValueType* value = nullptr;

    const std::type_info* native = nullptr;
    bool (*isInstance)(const RefCounted& object) = nullptr;
    /// Null for a class without a public constructor that takes no arguments.
    Ref<RefCounted> (*create)() = nullptr;
    void (*dropReferences)(RefCounted& object) = nullptr;

    size_t size = 0;
    void (*copyConstruct)(void* address, const void* source) = nullptr;
    /// Null for a struct that needs no destruction.
    void (*destruct)(void* address) = nullptr;

    const lua::ClassBinding* binding = nullptr;

    /// True when the type or one of its bases carries the flag.
    bool Has(Flags flag) const;
    bool IsA(const TypeInfo& other) const {
        for (const TypeInfo* type = this; type; type = type->base) {
            if (type == &other)
                return true;
        }
        return false;
    }
    /// Whether `object` is of this class, of a derived one, or implements this interface.
    bool Matches(const RefCounted& object) const;
    /// The name without its namespace or holder.
    std::string_view ShortName() const;
    /// Searches the bases too; null when there is none.
    const FieldInfo* FindField(std::string_view fieldName) const;

    /// Visits the fields of the bases first.
    template <class Visitor>
    void ForEachField(Visitor&& visit) const {
        if (base)
            base->ForEachField(visit);
        for (const FieldInfo& field : fields)
            visit(field);
    }
};

/// Filled in by the generated code before `main` starts.
template <class T>
constinit inline TypeInfo typeInfoOf{};

/// A type as an argument; scripts pass the class table. It may be absent, and `->` then throws.
class Type {
public:
    constexpr Type() = default;
    constexpr Type(std::nullptr_t) {}
    constexpr Type(const TypeInfo& info) : m_info(&info) {}

    explicit operator bool() const { return m_info != nullptr; }
    const TypeInfo& operator*() const;
    const TypeInfo* operator->() const { return &**this; }
    bool operator==(const Type&) const = default;

private:
    const TypeInfo* m_info = nullptr;
};

template <class T>
Type TypeOf() {
    return typeInfoOf<T>;
}

namespace types {

/// Generated code registers every exported type; two types with one name end the process at start.
void Register(const TypeInfo& type);

/// Every exported type, ordered by name.
std::span<const TypeInfo* const> All();

/// By its path under `CS`; null when there is none.
const TypeInfo* Find(std::string_view name);

/// The object's most derived exported class.
const TypeInfo& OfObject(const RefCounted& object);

} // namespace types
