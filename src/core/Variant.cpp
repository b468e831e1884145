#include "core/Variant.h"

#include <cmath>

#include "core/Number.h"

Variant::Variant(const Variant&) = default;
Variant::Variant(Variant&&) noexcept = default;
Variant& Variant::operator=(const Variant&) = default;
Variant& Variant::operator=(Variant&&) noexcept = default;
Variant::~Variant() = default;

Variant::Variant(Kind kind, std::string_view text) : m_kind(kind), m_text(text) {}

Variant Variant::FromBool(bool value) {
    Variant result = FromInteger(value ? 1 : 0);
    result.m_kind = Kind::Bool;
    return result;
}

Variant Variant::FromInteger(int64_t value) {
    Variant result;
    result.m_kind = Kind::Integer;
    result.m_integer = value;
    return result;
}

Variant Variant::FromFloat(float value) {
    Variant result = FromDouble(value);
    result.m_kind = Kind::Float;
    return result;
}

Variant Variant::FromDouble(double value) {
    Variant result;
    result.m_kind = Kind::Double;
    result.m_number = value;
    return result;
}

Variant Variant::FromBytes(ByteView value) {
    return {Kind::Bytes, AsText(value)};
}

Variant Variant::FromType(Type value) {
    Variant result;
    if (value) {
        result.m_kind = Kind::Type;
        result.m_type = &*value;
    }
    return result;
}

Variant Variant::FromObject(const RefCounted* value) {
    Variant result;
    if (value) {
        result.m_kind = Kind::Object;
        result.m_object = const_cast<RefCounted*>(value);
    }
    return result;
}

void* Variant::TryStruct(const TypeInfo& type) const {
    if (!object() || &object()->GetType() != &type)
        return nullptr;
    Box* box = dynamic_cast<Box*>(object());
    return box ? box->data() : nullptr;
}

bool Variant::ToBool() const {
    if (m_kind != Kind::Bool && !IsNil())
        ThrowNot("boolean");
    return m_integer != 0;
}

int64_t Variant::ToInteger(int64_t min, int64_t max) const {
    if (!IsNumber())
        ThrowNot("integer");
    if (m_kind != Kind::Integer && !(std::trunc(m_number) == m_number && m_number >= -0x1p63 && m_number < 0x1p63))
        throw CastError("integer expected, got " + ToString());
    const int64_t value = m_kind == Kind::Integer ? m_integer : static_cast<int64_t>(m_number);
    if (value < min || value > max)
        throw CastError(ToString() + " is outside " + std::to_string(min) + " to " + std::to_string(max));
    return value;
}

double Variant::ToDouble() const {
    if (!IsNumber())
        ThrowNot("number");
    return m_kind == Kind::Integer ? static_cast<double>(m_integer) : m_number;
}

const std::string& Variant::ToText() const {
    if (!IsText() && !IsNil())
        ThrowNot("string");
    return m_text;
}

Type Variant::ToType() const {
    if (IsNil())
        return nullptr;
    if (m_kind != Kind::Type)
        ThrowNot("type");
    return *m_type;
}

RefCounted* Variant::ToObject(const TypeInfo& type) const {
    if (!IsNil() && !(object() && type.Matches(*object())))
        ThrowNot(type.name);
    return object();
}

Ref<Box> Variant::ToStruct(const TypeInfo& type) const {
    if (Box* box = dynamic_cast<Box*>(object())) {
        if (&box->GetType() == &type)
            return box;
        for (const Conversion& conversion : box->GetType().conversions) {
            if (conversion.target == &type)
                return conversion.convert(box->data()).ToStruct(type);
        }
    }
    ThrowNot(type.name);
}

std::string Variant::ToString() const {
    switch (m_kind) {
    case Kind::Bool:
        return m_integer != 0 ? "True" : "False";
    case Kind::Integer:
        return std::to_string(m_integer);
    case Kind::Float:
        return number::ToText(static_cast<float>(m_number));
    case Kind::Double:
        return number::ToText(m_number);
    case Kind::Type:
        return m_type->name;
    case Kind::Object:
        return object()->ToString();
    default:
        return m_text;
    }
}

std::string Variant::TypeName() const {
    static constexpr const char* kNames[] = {"nil",    "boolean", "integer", "number",
                                             "number", "string",  "string",  "type"};
    return object() ? object()->GetType().name : kNames[static_cast<size_t>(m_kind)];
}

void Variant::ThrowNot(std::string_view expected) const {
    throw CastError(std::string(expected) + " expected, got " + TypeName());
}

bool Variant::operator==(const Variant& other) const {
    if (IsNumber() && other.IsNumber() && (m_kind != Kind::Integer || other.m_kind != Kind::Integer))
        return ToDouble() == other.ToDouble();
    if (IsText() && other.IsText())
        return m_text == other.m_text;
    if (m_kind != other.m_kind)
        return false;
    if (m_kind == Kind::Object)
        return object()->SameAs(*other.object());
    return m_kind == Kind::Type ? m_type == other.m_type : m_integer == other.m_integer;
}
