#pragma once

#include <span>

#include "core/json/JToken.h"

/// Converts between tokens and values through the type information; docs/formats/json.md gives the forms.
/// A value that does not fit throws `FormatError`, whose text begins with the path of the field.
class NATIVE_ONLY JsonMapper {
public:
    enum class Mode {
        /// For data from peers: unknown members are skipped, null keeps a number's default, and numbers, booleans
        /// and text convert to each other.
        Lenient,
        /// For authored files: each of those is an error. A record may name a derived class in "$type".
        Strict,
    };

    explicit JsonMapper(Mode mode = Mode::Lenient) : m_mode(mode) {}
    virtual ~JsonMapper() = default;

    /// A new value of the type: `Read(token, valueTypeOf<std::vector<Vector3>>)`.
    Variant Read(const JToken& token, const ValueType& type);
    template <class T>
    T Read(const JToken& token) {
        return Read(token, valueTypeOf<T>).template As<T>();
    }

    /// Sets the serialized fields that `members` names, except for the keys in `skipped`. The caller then runs the
    /// target's own `OnAfterDeserialize`; the records inside it have had theirs.
    void Fill(RefCounted& target, const JObject& members, std::span<const std::string_view> skipped = {});

    Ref<JToken> Write(const Variant& value);

    /// Adds a key or an index to the path for as long as it exists.
    class Step {
    public:
        Step(JsonMapper& mapper, std::string_view key);
        Step(JsonMapper& mapper, int index);
        ~Step();
        Step(const Step&) = delete;
        Step& operator=(const Step&) = delete;

    private:
        JsonMapper& m_mapper;
        size_t m_length;
    };

    /// Runs `action`, and throws its error as a `FormatError` with the present path.
    template <class Action>
    decltype(auto) Located(Action&& action) {
        try {
            return action();
        } catch (const Error& error) {
            Fail(error);
        }
    }

protected:
    /// The hook for forms that only the caller knows, such as references to engine objects. It sees every token
    /// but null; nothing leaves the token to the mapper.
    virtual std::optional<Variant> ReadSpecial(const JToken& token, const ValueType& type);

    std::string m_path;

private:
    [[noreturn]] void Fail(const Error& error) const;

    Variant ReadValue(const JToken& token, const ValueType& type, const Variant& current);
    Variant ReadNull(const JToken& token, const ValueType& type, const Variant& current) const;
    Variant ReadScalar(const JToken& token, const ValueType& type) const;
    Variant ReadStruct(const JToken& token, const ValueType& type, const Variant& current);
    Variant ReadRecord(const JToken& token, const TypeInfo& declared, const Variant& current);
    Variant ReadSequence(const JArray& elements, const ValueType& type);
    Variant ReadGrid(const JArray& columns, const ValueType& type);
    Variant ReadSet(const JArray& elements, const ValueType& type);
    Variant ReadMap(const JObject& members, const ValueType& type);
    void ReadFields(const TypeInfo& type, void* object, const JObject& members,
                    std::span<const std::string_view> skipped);
    void ReadField(const FieldInfo& field, void* object, const JToken& token);

    Ref<JToken> WriteFields(const TypeInfo& type, const void* object);
    Ref<JToken> WriteElements(const IndexedCollection& collection, int first, int count);
    Ref<JToken> WriteCollection(const Collection& collection);

    Mode m_mode;
    int m_depth = 0;
    int m_written = 0;
};
