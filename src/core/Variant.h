#pragma once

#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "core/Bytes.h"
#include "core/TypeInfo.h"

/// A struct on the heap, which is how a `Variant` holds one.
class Box : public RefCounted {
public:
    virtual void* data() = 0;

    /// Scripts normally get a copy of the struct; when set, they work on this very one.
    bool shared = false;
};

/// Converts between a C++ type and `Variant`, and describes the type. Specialised below.
template <class T>
struct VariantCodec;

/// Any value that can cross to a script: nil, a boolean, a number, text, bytes, a type, or an object, which
/// includes boxed structs, collections, delegates and references to Lua values.
class Variant {
public:
    enum class Kind : uint8_t { Nil, Bool, Integer, Float, Double, String, Bytes, Type, Object };

    Variant() = default;
    Variant(std::nullptr_t) {}
    Variant(const char* text) : Variant(Kind::String, text) {}
    Variant(std::string_view text) : Variant(Kind::String, text) {}

    template <class T>
        requires(!std::same_as<T, Variant> && !std::is_array_v<T>)
    Variant(const T& value) : Variant(VariantCodec<T>::Encode(value)) {}

    Variant(const Variant&);
    Variant(Variant&&) noexcept;
    Variant& operator=(const Variant&);
    Variant& operator=(Variant&&) noexcept;
    ~Variant();

    static Variant FromBool(bool value);
    static Variant FromInteger(int64_t value);
    static Variant FromFloat(float value);
    static Variant FromDouble(double value);
    static Variant FromBytes(ByteView value);
    static Variant FromType(Type value);
    /// Nil for null.
    static Variant FromObject(const RefCounted* value);

    Kind kind() const { return m_kind; }
    bool IsNil() const { return m_kind == Kind::Nil; }
    bool IsNumber() const { return m_kind >= Kind::Integer && m_kind <= Kind::Double; }
    bool IsText() const { return m_kind == Kind::String || m_kind == Kind::Bytes; }

    /// The value as a `T`. Throws `CastError` when it is not one; nil gives an empty text or reference.
    template <class T>
    decltype(auto) As() const {
        return VariantCodec<std::remove_cvref_t<T>>::Decode(*this);
    }

    /// The struct `T` that the value holds, or null.
    template <class T>
    const T* TryStruct() const {
        return static_cast<const T*>(TryStruct(typeInfoOf<T>));
    }
    void* TryStruct(const TypeInfo& type) const;

    /// Null unless the kind is `Object`.
    RefCounted* object() const { return m_object.get(); }

    bool ToBool() const;
    /// A float must be a whole number.
    int64_t ToInteger(int64_t min = INT64_MIN, int64_t max = INT64_MAX) const;
    double ToDouble() const;
    /// The text or bytes; empty for nil.
    const std::string& ToText() const;
    Type ToType() const;
    /// Null for nil.
    RefCounted* ToObject(const TypeInfo& type) const;
    /// The struct itself, or what it converts to implicitly.
    Ref<Box> ToStruct(const TypeInfo& type) const;

    /// The text form of any value; empty for nil.
    std::string ToString() const;
    std::string TypeName() const;
    [[noreturn]] void ThrowNot(std::string_view expected) const;

    /// Numbers compare by value, text and bytes by content, objects by `SameAs`.
    bool operator==(const Variant& other) const;

private:
    Variant(Kind kind, std::string_view text);

    Kind m_kind = Kind::Nil;
    union {
        int64_t m_integer = 0;
        double m_number;
        const TypeInfo* m_type;
    };
    Ref<RefCounted> m_object;
    std::string m_text;
};

/// As a last parameter: all the arguments that remain.
struct VarArgs : std::vector<Variant> {
    using std::vector<Variant>::vector;
};

namespace codec {

template <class T>
constexpr ValueType Describe() {
    ValueType type = VariantCodec<T>::Describe();
    type.load = [](const void* address) { return Variant(*static_cast<const T*>(address)); };
    if constexpr (std::is_copy_assignable_v<T>)
        type.store = [](void* address, const Variant& value) { *static_cast<T*>(address) = value.As<T>(); };
    if constexpr (std::is_default_constructible_v<T>) {
        if (!type.create)
            type.create = [] { return Variant(T{}); };
    }
    return type;
}

/// Counted objects and interfaces: they are referred to, never copied.
template <class T>
concept Referred = std::is_polymorphic_v<T>;

/// A class that stands for a counted object: a collection, a delegate or a routine.
template <class T>
concept Handle = requires { typename T::Shared; };

} // namespace codec

template <class T>
constexpr inline ValueType valueTypeOf = codec::Describe<T>();

template <codec::Referred T>
constexpr inline ValueType valueTypeOf<T> = {.kind = ValueKind::Object, .type = &typeInfoOf<T>};

template <class T>
class Boxed final : public Box {
public:
    explicit Boxed(const T& initial) : value(initial) { FreeWithoutDelay(); }

    void* data() override { return &value; }
    const TypeInfo& GetType() const override { return typeInfoOf<T>; }

    bool SameAs(const RefCounted& other) const override {
        if constexpr (requires { value.operator==(value); })
            return &other.GetType() == &GetType() && value == static_cast<const Boxed&>(other).value;
        return this == &other;
    }

    std::string ToString() const override {
        if constexpr (requires { value.ToString(); })
            return value.ToString();
        return GetType().name;
    }

    T value;
};

/// Every type without a codec of its own is a struct.
template <class T>
struct VariantCodec {
    static constexpr ValueType Describe() { return {.kind = ValueKind::Struct, .type = &typeInfoOf<T>}; }
    static Variant Encode(const T& value) { return Variant::FromObject(New<Boxed<T>>(value).get()); }
    static T Decode(const Variant& value) { return *static_cast<T*>(value.ToStruct(typeInfoOf<T>)->data()); }
};

template <>
struct VariantCodec<Variant> {
    static constexpr ValueType Describe() { return {.kind = ValueKind::Any, .nullable = true}; }
    static Variant Decode(const Variant& value) { return value; }
};

template <>
struct VariantCodec<bool> {
    static constexpr ValueType Describe() { return {.kind = ValueKind::Bool}; }
    static Variant Encode(bool value) { return Variant::FromBool(value); }
    static bool Decode(const Variant& value) { return value.ToBool(); }
};

/// An unsigned 64-bit integer crosses as the signed one with the same bits.
template <std::integral T>
struct VariantCodec<T> {
    static constexpr int64_t kMin = sizeof(T) == 8 ? INT64_MIN : static_cast<int64_t>(std::numeric_limits<T>::min());
    static constexpr int64_t kMax = sizeof(T) == 8 ? INT64_MAX : static_cast<int64_t>(std::numeric_limits<T>::max());

    static constexpr ValueType Describe() { return {.kind = ValueKind::Integer, .min = kMin, .max = kMax}; }
    static Variant Encode(T value) { return Variant::FromInteger(static_cast<int64_t>(value)); }
    static T Decode(const Variant& value) { return static_cast<T>(value.ToInteger(kMin, kMax)); }
};

template <class T>
    requires std::is_enum_v<T>
struct VariantCodec<T> {
    using Number = VariantCodec<std::underlying_type_t<T>>;
    static constexpr int64_t kMin = Number::kMin;
    static constexpr int64_t kMax = Number::kMax;

    static constexpr ValueType Describe() {
        return {.kind = ValueKind::Integer, .min = kMin, .max = kMax, .type = &typeInfoOf<T>};
    }
    static Variant Encode(T value) { return Variant::FromInteger(static_cast<int64_t>(value)); }
    static T Decode(const Variant& value) { return static_cast<T>(Number::Decode(value)); }
};

template <>
struct VariantCodec<float> {
    static constexpr ValueType Describe() { return {.kind = ValueKind::Float}; }
    static Variant Encode(float value) { return Variant::FromFloat(value); }
    static float Decode(const Variant& value) { return static_cast<float>(value.ToDouble()); }
};

template <>
struct VariantCodec<double> {
    static constexpr ValueType Describe() { return {.kind = ValueKind::Double}; }
    static Variant Encode(double value) { return Variant::FromDouble(value); }
    static double Decode(const Variant& value) { return value.ToDouble(); }
};

template <class T>
    requires std::same_as<T, std::string> || std::same_as<T, std::string_view>
struct VariantCodec<T> {
    static constexpr ValueType Describe() { return {.kind = ValueKind::String}; }
    static Variant Encode(std::string_view value) { return value; }
    static T Decode(const Variant& value) { return value.ToText(); }
};

template <class T>
    requires std::same_as<T, Bytes> || std::same_as<T, ByteView>
struct VariantCodec<T> {
    static constexpr ValueType Describe() { return {.kind = ValueKind::Bytes}; }
    static Variant Encode(ByteView value) { return Variant::FromBytes(value); }
    static T Decode(const Variant& value) {
        const ByteView bytes = AsBytes(value.ToText());
        return T(bytes.begin(), bytes.end());
    }
};

template <>
struct VariantCodec<Type> {
    static constexpr ValueType Describe() { return {.kind = ValueKind::Type, .nullable = true}; }
    static Variant Encode(Type value) { return Variant::FromType(value); }
    static Type Decode(const Variant& value) { return value.ToType(); }
};

template <class T>
struct VariantCodec<std::optional<T>> {
    static constexpr ValueType Describe() {
        ValueType type = VariantCodec<T>::Describe();
        type.nullable = true;
        if constexpr (std::is_default_constructible_v<T>)
            type.create = [] { return Variant(T{}); };
        return type;
    }
    static Variant Encode(const std::optional<T>& value) { return value ? Variant(*value) : Variant(); }
    static std::optional<T> Decode(const Variant& value) {
        return value.IsNil() ? std::nullopt : std::optional<T>(value.As<T>());
    }
};

template <class T>
struct VariantCodec<Ref<T>> {
    static constexpr ValueType Describe() {
        return {.kind = ValueKind::Object, .nullable = true, .type = &typeInfoOf<T>};
    }
    static Variant Encode(const Ref<T>& value) { return Variant::FromObject(value.counted()); }
    static Ref<T> Decode(const Variant& value) { return Ref<T>::Unchecked(value.ToObject(typeInfoOf<T>)); }
};

template <class T>
struct VariantCodec<Weak<T>> {
    static constexpr ValueType Describe() { return VariantCodec<Ref<T>>::Describe(); }
    static Variant Encode(const Weak<T>& value) { return value.Lock(); }
    static Weak<T> Decode(const Variant& value) { return value.As<Ref<T>>(); }
};

/// A required object: it must be present and alive.
template <codec::Referred T>
struct VariantCodec<T> {
    static Variant Encode(const T& value) { return Variant::FromObject(dynamic_cast<const RefCounted*>(&value)); }
    static T& Decode(const Variant& value) {
        if (value.object() && !value.object()->IsAlive())
            lifetime::ThrowUnusable(value.object());
        T* object = dynamic_cast<T*>(value.object());
        if (!object)
            value.ThrowNot(typeInfoOf<T>.name);
        return *object;
    }
};

/// `this`, and other pointers to counted objects.
template <codec::Referred T>
struct VariantCodec<T*> {
    static Variant Encode(const T* value) { return value ? Variant(*value) : Variant(); }
};

template <>
struct VariantCodec<const char*> {
    static constexpr ValueType Describe() { return {.kind = ValueKind::String}; }
    static Variant Encode(const char* value) { return value; }
};

template <codec::Handle T>
struct VariantCodec<T> {
    static constexpr ValueType Describe() { return T::Describe(); }
    static Variant Encode(const T& value) { return value.shared(); }
    static T Decode(const Variant& value) { return T::FromVariant(value); }
};

template <class T, ValueKind Kind>
class Sequence;

/// A vector crosses as a new list (core/Collections.h), so neither side sees the other's later changes.
template <class T>
    requires(!std::same_as<T, uint8_t>)
struct VariantCodec<std::vector<T>> {
    using List = Sequence<T, ValueKind::List>;

    static constexpr ValueType Describe() {
        ValueType type = List::Describe();
        type.nullable = false;
        return type;
    }
    static Variant Encode(const std::vector<T>& value) { return List(value); }
    static std::vector<T> Decode(const Variant& value) {
        return value.IsNil() ? std::vector<T>() : value.As<List>().items();
    }
};
