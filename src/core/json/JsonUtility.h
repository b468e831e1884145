#pragma once

#include "core/json/JsonMapper.h"

/// JSON text to and from plain records, by the names of their serialized fields. Members without a field are
/// skipped and fields without a member keep their defaults. Bad text or a value that does not fit throws
/// `FormatError`.
class JsonUtility {
public:
    /// A new record or struct of the type; nil for empty text.
    static Variant FromJson(std::string_view json, Type type);
    static void FromJsonOverwrite(std::string_view json, RefCounted& target);
    static std::string ToJson(const Variant& value, bool prettyPrint = false);

    /// `FromJson<Ref<NetConfig>>(text)`, `FromJson<Rect>(text)`.
    template <class T>
    NATIVE_ONLY static T FromJson(std::string_view json) {
        return JsonMapper().Read<T>(*JToken::Parse(json));
    }
};
