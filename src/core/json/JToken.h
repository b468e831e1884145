#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Collections.h"

enum class JTokenType { Null, Boolean, Integer, Float, String, Bytes, Array, Object };

/// Indented text has a line a value and two spaces a level.
enum class JsonFormatting { None = 0, Indented = 1 };

class JArray;
class JObject;

/// A node of a JSON or BSON document. Containers are shared by reference and may lie in several others, but never
/// inside themselves. A lookup that finds nothing gives an absent token, which is not the JSON null.
/// A tree belongs to one thread at a time.
class JToken : public RefCounted {
public:
    /// The deepest nesting that is read, written, copied or compared.
    static constexpr int MaxDepth = 1100;

    /// Takes a leading byte-order mark and comments. Throws `FormatError` with the line and column.
    static Ref<JToken> Parse(std::string_view text);
    /// A token as it is; nil, a boolean, a number, text or bytes as a `JValue`. Throws `CastError` for the rest.
    static Ref<JToken> From(const Variant& value);

    PROPERTY JTokenType type() const { return m_type; }
    PROPERTY bool isNull() const { return m_type == JTokenType::Null; }
    PROPERTY bool isNumber() const { return m_type == JTokenType::Integer || m_type == JTokenType::Float; }

    /// The token as that container; absent when it is something else.
    Ref<JObject> AsObject() const;
    Ref<JArray> AsArray() const;
    /// The same, but something else throws `CastError`.
    JObject& ToObject() const;
    JArray& ToArray() const;

    /// Numbers, booleans and text that spells one convert to each other; a fraction goes to the nearest integer, a
    /// half to the even one. Null, a container and a value out of range throw `CastError`.
    bool ToBool() const;
    uint8_t ToByte() const;
    int ToInt() const;
    int64_t ToLong() const;
    float ToFloat() const;
    double ToDouble() const;
    /// Any value as text, bytes as Base64; nothing for null. A container throws `CastError`.
    std::optional<std::string> ToText() const;
    /// Bytes, or text read as Base64; nothing for null.
    std::optional<Bytes> ToBytes() const;

    /// Bytes are written as Base64, and numbers that are not finite as "NaN", "Infinity" and "-Infinity".
    std::string ToJson(JsonFormatting formatting = JsonFormatting::None) const;
    /// The indented text of a container; a value without quotes.
    std::string ToString() const override;

    Ref<JToken> DeepClone() const;
    /// The order of an object's members does not matter.
    bool DeepEquals(const JToken& other) const;

    /// Throws `CastError`: "<expected> expected, got <this kind of token>".
    [[noreturn]] NATIVE_ONLY void ThrowNot(std::string_view expected) const;

protected:
    explicit JToken(JTokenType type) : m_type(type) { FreeWithoutDelay(); }

private:
    JTokenType m_type;
};

/// Null, a boolean, a number, text or bytes. It never changes.
class JValue final : public JToken {
public:
    /// A 32-bit float is remembered as one, so that text shows it with the fewest digits.
    explicit JValue(const Variant& value = {});

    PROPERTY const Variant& value() const { return m_value; }

private:
    Variant m_value;
};

/// What arrays and objects share: an ordered row of tokens.
class JContainer : public JToken {
public:
    ~JContainer() override;

    PROPERTY int Count() const { return static_cast<int>(m_values.size()); }
    /// The elements, or the members' values, in order. None is absent.
    NATIVE_ONLY const std::vector<Ref<JToken>>& values() const { return m_values; }

protected:
    using JToken::JToken;

    /// The token to store for `value`. Throws `ArgumentError` when that would put this container inside itself.
    Ref<JToken> Admit(const Variant& value) const;
    void Admit(const JToken& token) const;

    std::vector<Ref<JToken>> m_values;

private:
    bool Reaches(const JContainer& target) const;

    /// Whether it was ever put into a container; until then nothing else can reach it.
    mutable bool m_nested = false;
};

/// Indices start at 0, and one out of range throws `RangeError`. Values are converted by `JToken::From`.
class JArray final : public JContainer {
public:
    JArray() : JContainer(JTokenType::Array) {}

    /// `JArray::Of({1, 2.5f, "three"})`.
    NATIVE_ONLY static Ref<JArray> Of(std::initializer_list<Variant> values);

    JToken& Get(int index) const;
    void Set(int index, const Variant& value);
    void Add(const Variant& value);
    void Insert(int index, const Variant& value);
    void RemoveAt(int index);
    void Clear() { m_values.clear(); }

    /// `Add` without a conversion.
    NATIVE_ONLY void Append(Ref<JToken> token);
    NATIVE_ONLY void Reserve(size_t count) { m_values.reserve(count); }
};

/// Members keep the order in which they were first set. Values are converted by `JToken::From`.
class JObject final : public JContainer {
public:
    JObject();
    ~JObject() override;

    /// `JToken::Parse` of text that must hold an object.
    static Ref<JObject> Parse(std::string_view text);
    /// Reads one BSON document; what follows it is ignored. Throws `FormatError`.
    static Ref<JObject> FromBson(ByteView bytes);
    /// Integers are written with 64 bits, other numbers as doubles, bytes as generic binary data.
    Bytes ToBson() const;

    /// Absent when there is no such member.
    Ref<JToken> Get(std::string_view key) const;
    /// Throws `CastError`, naming the key, when there is no such member.
    JToken& At(std::string_view key) const;
    /// Absent unless the member is of that kind.
    Ref<JObject> GetObject(std::string_view key) const;
    Ref<JArray> GetArray(std::string_view key) const;
    bool ContainsKey(std::string_view key) const { return IndexOf(key) >= 0; }
    List<std::string> Keys() const;

    /// A key that is there already keeps its place.
    void Set(std::string_view key, const Variant& value);
    bool Remove(std::string_view key);
    void Clear();

    /// `Set` without a conversion.
    NATIVE_ONLY void Put(std::string_view key, Ref<JToken> token);
    /// In the order of `values()`.
    NATIVE_ONLY const std::vector<std::string>& keys() const { return m_keys; }

private:
    struct Index;

    int IndexOf(std::string_view key) const;

    std::vector<std::string> m_keys;
    /// Only an object with many members has one.
    std::unique_ptr<Index> m_index;
};
