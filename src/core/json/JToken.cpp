/*
 * Wraps script values as JSON tokens, reads tokens as C++ types, and copies or compares whole
 * trees. Scalar reads are lenient: floats are rounded for integers, booleans count as 0 or 1, and
 * strings are parsed. What still does not fit ends in a CastError through ParseText or ThrowNot.
 * Clone and Equal recurse over containers, with one WalkLimit per call that is told of each
 * container entered and its depth.
 */
#include "core/json/JToken.h"

#include "core/Format.h"
#include "core/Number.h"
#include "core/Text.h"
#include "core/json/internal/Limits.h"

namespace {

// Throws for types and objects. Values that already are tokens do not come this way, as From
// returns them first.
JTokenType TypeOfValue(const Variant& value) {
    switch (value.kind()) {
    case Variant::Kind::Nil:
        return JTokenType::Null;
    case Variant::Kind::Bool:
        return JTokenType::Boolean;
    case Variant::Kind::Integer:
        return JTokenType::Integer;
    case Variant::Kind::Float:
    case Variant::Kind::Double:
        return JTokenType::Float;
    case Variant::Kind::String:
        return JTokenType::String;
    case Variant::Kind::Bytes:
        return JTokenType::Bytes;
    default:
        value.ThrowNot("JSON value");
    }
}

bool IsContainer(const JToken& token) {
    return token.type() >= JTokenType::Array;
}

// The cast is unchecked, so callers must have ruled out containers.
const Variant& ValueOf(const JToken& token) {
    return static_cast<const JValue&>(token).value();
}

// The last resort of the conversions below: only strings are parsed, so null, bytes and containers
// throw here.
template <class T>
T ParseText(const JToken& token, std::string_view expected) {
    if (token.type() != JTokenType::String)
        token.ThrowNot(expected);
    const std::optional<T> value = number::TryParse<T>(ValueOf(token).ToText());
    if (!value)
        throw CastError(text::Format("{0} expected, got \"{1}\"", expected, ValueOf(token)));
    return *value;
}

int64_t ToInteger(const JToken& token, int64_t min, int64_t max) {
    switch (token.type()) {
    case JTokenType::Integer:
        return ValueOf(token).ToInteger(min, max);
    case JTokenType::Float:
        // Rounding comes first because Variant::ToInteger accepts only whole floats. Halves go to
        // the even neighbour: 2.5 gives 2 and 3.5 gives 4, while 255.5 gives 256, which is out of
        // range for ToByte.
        return Variant(number::RoundHalfEven(ValueOf(token).ToDouble())).ToInteger(min, max);
    case JTokenType::Boolean:
        // Skips the range check, since 0 and 1 lie within every range that the callers pass.
        return ValueOf(token).ToBool() ? 1 : 0;
    default:
        return Variant(ParseText<int64_t>(token, "integer")).ToInteger(min, max);
    }
}

// Only containers are duplicated; the copy shares its scalar tokens with the source.
Ref<JToken> Clone(const JToken& token, json::WalkLimit& limit, size_t depth) {
    if (!IsContainer(token))
        return const_cast<JToken*>(&token);
    const auto& source = static_cast<const JContainer&>(token);
    limit.Enter(source, depth);
    if (token.type() == JTokenType::Array) {
        auto copy = New<JArray>();
        for (const Ref<JToken>& element : source.values())
            copy->Append(Clone(*element, limit, depth + 1));
        return copy;
    }
    auto copy = New<JObject>();
    for (size_t index = 0; index < source.values().size(); ++index)
        copy->Put(token.ToObject().keys()[index], Clone(*source.values()[index], limit, depth + 1));
    return copy;
}

bool Equal(const JToken& first, const JToken& second, json::WalkLimit& limit, size_t depth) {
    if (&first == &second)
        return true;
    // Types must match exactly, so the integer 1 and the float 1.0 differ here although their
    // Variants compare equal.
    if (first.type() != second.type())
        return false;
    if (!IsContainer(first))
        return ValueOf(first) == ValueOf(second);
    const auto& values = static_cast<const JContainer&>(first).values();
    const auto& others = static_cast<const JContainer&>(second).values();
    // With equal counts and unique keys, finding each key of the first object in the second proves
    // that both have the same keys.
    if (values.size() != others.size())
        return false;
    // Entering the first container is enough, as the second is walked in step with it.
    limit.Enter(static_cast<const JContainer&>(first), depth);
    for (size_t index = 0; index < values.size(); ++index) {
        // Array elements are matched by position and object members by key, so the order of
        // members does not matter. A missing key gives null.
        const Ref<JToken> other =
            first.type() == JTokenType::Array ? others[index] : second.ToObject().Get(first.ToObject().keys()[index]);
        if (!other || !Equal(*values[index], *other, limit, depth + 1))
            return false;
    }
    return true;
}

} // namespace

JValue::JValue(const Variant& value) : JToken(TypeOfValue(value)), m_value(value) {}

Ref<JToken> JToken::From(const Variant& value) {
    // A token is passed through as the same object, so later changes to it show wherever it is
    // held.
    if (auto* token = dynamic_cast<JToken*>(value.object()))
        return token;
    return New<JValue>(value);
}

Ref<JObject> JToken::AsObject() const {
    return m_type == JTokenType::Object ? &ToObject() : nullptr;
}

Ref<JArray> JToken::AsArray() const {
    return m_type == JTokenType::Array ? &ToArray() : nullptr;
}

// Gives write access even through a const token; the type check is what makes the downcast valid.
JObject& JToken::ToObject() const {
    if (m_type != JTokenType::Object)
        ThrowNot("object");
    return static_cast<JObject&>(const_cast<JToken&>(*this));
}

JArray& JToken::ToArray() const {
    if (m_type != JTokenType::Array)
        ThrowNot("array");
    return static_cast<JArray&>(const_cast<JToken&>(*this));
}

bool JToken::ToBool() const {
    if (m_type == JTokenType::Boolean)
        return ValueOf(*this).ToBool();
    // Any number other than zero is true.
    return isNumber() ? ToDouble() != 0.0 : ParseText<bool>(*this, "boolean");
}

uint8_t JToken::ToByte() const {
    return static_cast<uint8_t>(ToInteger(*this, 0, UINT8_MAX));
}

int JToken::ToInt() const {
    return static_cast<int>(ToInteger(*this, INT32_MIN, INT32_MAX));
}

int64_t JToken::ToLong() const {
    return ToInteger(*this, INT64_MIN, INT64_MAX);
}

float JToken::ToFloat() const {
    return static_cast<float>(ToDouble());
}

double JToken::ToDouble() const {
    if (m_type == JTokenType::Boolean)
        return ToBool() ? 1.0 : 0.0;
    return isNumber() ? ValueOf(*this).ToDouble() : ParseText<double>(*this, "number");
}

// Null gives no text, while a container throws.
std::optional<std::string> JToken::ToText() const {
    if (IsContainer(*this))
        ThrowNot("string");
    if (isNull())
        return std::nullopt;
    // Bytes become Base64, which ToBytes decodes again when it is given a string.
    return m_type == JTokenType::Bytes ? text::ToBase64(ValueOf(*this).As<ByteView>()) : ValueOf(*this).ToString();
}

std::optional<Bytes> JToken::ToBytes() const {
    if (isNull())
        return std::nullopt;
    if (m_type == JTokenType::String)
        return text::FromBase64(ValueOf(*this).ToText());
    if (m_type != JTokenType::Bytes)
        ThrowNot("bytes");
    return ValueOf(*this).As<Bytes>();
}

// Containers give indented JSON, but a string comes without quotes and null is empty.
std::string JToken::ToString() const {
    return IsContainer(*this) ? ToJson(JsonFormatting::Indented) : ToText().value_or("");
}

Ref<JToken> JToken::DeepClone() const {
    json::WalkLimit limit;
    return Clone(*this, limit, 0);
}

bool JToken::DeepEquals(const JToken& other) const {
    json::WalkLimit limit;
    return Equal(*this, other, limit, 0);
}

void JToken::ThrowNot(std::string_view expected) const {
    // Indexed by the numeric value of the type, so the order must match JTokenType.
    static constexpr const char* kNames[] = {"null",   "boolean", "integer", "number",
                                             "string", "bytes",   "array",   "object"};
    throw CastError(text::Format("{0} expected, got {1}", expected, kNames[static_cast<size_t>(m_type)]));
}
